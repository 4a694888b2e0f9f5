/*
 * Implements the reading service. Construction fills the table through the generators, and each of
 * the six lookups maps a code point and a row text to one entry. Free functions give the class
 * list the create, destroy and size procedures that are linked at load. The object owns its table
 * record, which the destructor releases, or a scope guard if construction fails.
 */
#include "service/rubydata.h"

#include "service/class_list.h"
#include "service/literal_length.h"

namespace {

// AddClassNode keeps this node's address in the list, so the node lives for the whole program.
ClassNode gRubydataClassNode;

// Releases a table that a failing construction leaves half built.
class ReleaseOnFailure {
public:
    explicit ReleaseOnFailure(ReadingTable*& tableRecord) : tableRecord_(tableRecord) {}
    ReleaseOnFailure(const ReleaseOnFailure&) = delete;
    ReleaseOnFailure& operator=(const ReleaseOnFailure&) = delete;
    // A throwing constructor skips ~Rubydata, so this is what releases a table the constructor had
    // begun.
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
    // The guard refers to the member itself, so it also sees a record that CreateReadingTable
    // leaves empty after a failed reservation.
    ReleaseOnFailure guard(tableRecord);
    CreateReadingTable(tableRecord);
    for (ReadingGenerator generator : generators) generator(*this);
    guard.Dismiss();
}

Rubydata::~Rubydata() { ReleaseReadingTable(tableRecord); }

// Outside the table (another code point, or a row not built) the answer is
// empty, made with one of the host string's own constructions.
WideString Rubydata::Entry(std::uint32_t codePoint, RowText text) const {
    // A missing record, or a row not yet appended (as with CreateRubydataWith and fewer
    // generators), falls through to the empty answer.
    if (InTable(codePoint) && tableRecord != nullptr) {
        // For example, U+4E00's pinyin is entry 0, and U+9FA5's sort key is 6 × 20,901 + 5 =
        // 125,411, the last entry.
        std::uint32_t index = EntryIndex(codePoint, text);
        if (index < tableRecord->entryCount) return tableRecord->entryStorage[index];
    }
    return WideString(U"", kWideLiteralLength);
}

WideString Rubydata::GetSortKey(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kSortKey); }
WideString Rubydata::GetPinyin(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kPinyin); }
WideString Rubydata::GetPinyinCapitalized(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kPinyinCapitalized); }
WideString Rubydata::GetPinyinUpper(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kPinyinUpper); }
WideString Rubydata::GetZhuyin(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kZhuyin); }
WideString Rubydata::GetStrokeCount(const std::uint32_t& codePoint) { return Entry(codePoint, RowText::kStrokeCount); }

Rubydata* CreateRubydataWith(IKxUnknown* owner, std::span<const ReadingGenerator> generators) {
    return new Rubydata(owner, generators);
}

IKxUnknown* CreateRubydata(IKxUnknown* owner) { return CreateRubydataWith(owner, AllReadingGenerators()); }

void DestroyRubydata(IKxUnknown* object) noexcept {
    // The object must come from CreateRubydata, whose Rubydata pointer this cast takes back.
    if (object != nullptr) delete static_cast<Rubydata*>(object);
}

std::uint64_t RubydataSize() { return sizeof(Rubydata); }

void RubydataAuxProc() {}

void LinkRubydataClassNode() noexcept {
    // The two trailing zeros fill the node's value1 and value2.
    AddClassNode(gRubydataClassNode, kRubydataClassID, CreateRubydata, DestroyRubydata, RubydataSize,
                 RubydataAuxProc, 0, 0);
}
