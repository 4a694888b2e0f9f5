// A plug-in module that fails in one way, chosen by FAULT when it is built,
// for the stand-in host program's tests: the host must report each with a
// message and status 1.
#include <cstdint>
#include <stdexcept>

#include "host/class_registry.h"
#include "host/phonlet_data.h"
#include "host/plugin_interfaces.h"
#include "service/class_list.h"

namespace {

#define NO_PLUGIN 1
#define THROWS_ON_REGISTRATION 2
#define THROWS_ON_CREATION 3
#define REGISTERS_NOTHING 4
#define THROWS_ON_DESTRUCTION 5
#define THROWS_IN_A_ROW 6
#define THROWS_IN_A_ROW_THEN_ON_DESTRUCTION 7

// Not a std::exception, and defined in this module only.
struct Fault {
    ~Fault() {}
};

IKxUnknown* ThrowOnCreation(IKxUnknown*) { throw Fault(); }
void DestroyNothing(IKxUnknown*) {}

// The code point whose row is cut short by THROWS_IN_A_ROW and
// THROWS_IN_A_ROW_THEN_ON_DESTRUCTION: 注.
constexpr std::uint32_t kFailingCodePoint = 0x6CE8;

// Answers the same texts for every code point, but the fourth of
// kFailingCodePoint's when the fault is in a row. A row that fails before
// the destroy function does throws a message of its own, and so does that
// function, so that the host's report shows which of the two it kept.
class FixedTexts final : public CKxUnknown<IPhonletData> {
public:
    using CKxUnknown::CKxUnknown;
    WideString GetSortKey(const std::uint32_t&) override { return Text("PIN1,01;"); }
    WideString GetPinyin(const std::uint32_t&) override { return Text("pin"); }
    WideString GetPinyinCapitalized(const std::uint32_t&) override { return Text("Pin"); }
    WideString GetPinyinUpper(const std::uint32_t&) override { return Text("PIN"); }
    WideString GetZhuyin(const std::uint32_t& codePoint) override {
        if (FAULT == THROWS_IN_A_ROW && codePoint == kFailingCodePoint) throw Fault();
        if (FAULT == THROWS_IN_A_ROW_THEN_ON_DESTRUCTION && codePoint == kFailingCodePoint) {
            throw std::runtime_error("no zhuyin for U+6CE8");
        }
        return Text("zhu");
    }
    WideString GetStrokeCount(const std::uint32_t&) override { return Text("1"); }

private:
    static WideString Text(const char* text) { return WideString(text, -1); }
};

IKxUnknown* CreateFixedTexts(IKxUnknown* owner) { return static_cast<IPhonletData*>(new FixedTexts(owner)); }

void DestroyFixedTexts(IKxUnknown* object) {
    delete static_cast<FixedTexts*>(static_cast<IPhonletData*>(object));
    if (FAULT == THROWS_ON_DESTRUCTION) throw Fault();
    if (FAULT == THROWS_IN_A_ROW_THEN_ON_DESTRUCTION) throw std::runtime_error("cannot destroy the reading service");
}
std::uint64_t NoSize() { return 0; }
void NoAux() {}

class FaultyPlugIn : public IPlugIn {
public:
    int FixedAnswerA() override { return 0; }
    int FixedAnswerB() override { return 0; }
    int FixedAnswerC() override { return 0; }
    int FixedAnswerD() override { return 0; }
    void EmptyOperation() override {}
    std::uint32_t GetAssignedID() override { return 0; }
    void SetAssignedID(std::uint32_t) override {}
    void PrepareResourceFile(const FzFile*) override {}
    FzFile CopyResourceFile() override { return FzFile(); }
    void RegisterClassesWithHost(std::uint32_t identifier) override {
        if (FAULT == THROWS_ON_REGISTRATION) throw Fault();
        if (FAULT == REGISTERS_NOTHING) return;
        auto* registry = static_cast<IHostRegistry*>(GetExecutionContextSession()->QueryInterface(kRegistryInterfaceID));
        bool creates = FAULT != THROWS_ON_CREATION;
        registry->RegisterClass(identifier, kRubydataClassID, creates ? CreateFixedTexts : ThrowOnCreation,
                                creates ? DestroyFixedTexts : DestroyNothing, NoSize, NoAux, 0, 0);
        registry->Release();
    }
};

FaultyPlugIn gPlugIn;

}  // namespace

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() {
    return FAULT == NO_PLUGIN ? nullptr : &gPlugIn;
}
