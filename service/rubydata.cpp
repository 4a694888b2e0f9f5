#include "service/rubydata.h"

#include "service/class_list.h"

namespace {

constexpr std::uint32_t kFirstCodePoint = 0x4E00;
constexpr std::uint32_t kLastCodePoint = 0x9FA5;

ClassNode gRubydataClassNode;

// Releases a table that a failing construction leaves half built.
class ReleaseOnFailure {
public:
    explicit ReleaseOnFailure(ReadingTable*& tableRecord) : tableRecord_(tableRecord) {}
    ReleaseOnFailure(const ReleaseOnFailure&) = delete;
    ReleaseOnFailure& operator=(const ReleaseOnFailure&) = delete;
    ~ReleaseOnFailure() {
        if (armed_) ReleaseReadingTable(tableRecord_);
    }
    void Dismiss() { armed_ = false; }

private:
    ReadingTable*& tableRecord_;
    bool armed_ = true;
};

}  // namespace

Rubydata::Rubydata(IKxUnknown* owner, std::span<const ReadingGenerator> generators)
    : CKxUnknown<IPhonletData>(owner), tableRecord(nullptr) {
    ReleaseOnFailure guard(tableRecord);
    CreateReadingTable(tableRecord);
    for (ReadingGenerator generator : generators) generator(*this);
    guard.Dismiss();
}

Rubydata::~Rubydata() { ReleaseReadingTable(tableRecord); }

// Outside the table (another code point, or a row not built) the answer is empty.
WideString Rubydata::Entry(std::uint32_t codePoint, std::uint32_t k) const {
    if (codePoint < kFirstCodePoint || codePoint > kLastCodePoint || tableRecord == nullptr) return {};
    std::uint32_t index = 6 * (codePoint - kFirstCodePoint) + k;
    if (index >= tableRecord->entryCount) return {};
    return tableRecord->entryStorage[index];
}

WideString Rubydata::GetSortKey(const std::uint32_t& codePoint) { return Entry(codePoint, 5); }
WideString Rubydata::GetPinyin(const std::uint32_t& codePoint) { return Entry(codePoint, 0); }
WideString Rubydata::GetPinyinCapitalized(const std::uint32_t& codePoint) { return Entry(codePoint, 1); }
WideString Rubydata::GetPinyinUpper(const std::uint32_t& codePoint) { return Entry(codePoint, 2); }
WideString Rubydata::GetZhuyin(const std::uint32_t& codePoint) { return Entry(codePoint, 3); }
WideString Rubydata::GetStrokeCount(const std::uint32_t& codePoint) { return Entry(codePoint, 4); }

Rubydata* CreateRubydataWith(IKxUnknown* owner, std::span<const ReadingGenerator> generators) {
    return new Rubydata(owner, generators);
}

IKxUnknown* CreateRubydata(IKxUnknown* owner) { return CreateRubydataWith(owner, AllReadingGenerators()); }

void DestroyRubydata(IKxUnknown* object) noexcept {
    if (object != nullptr) delete static_cast<Rubydata*>(object);
}

std::uint64_t RubydataSize() { return sizeof(Rubydata); }

void RubydataAuxProc() {}

void LinkRubydataClassNode() noexcept {
    AddClassNode(gRubydataClassNode, kRubydataClassID, CreateRubydata, DestroyRubydata, RubydataSize,
                 RubydataAuxProc, 0, 0);
}
