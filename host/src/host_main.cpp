// Stand-in host program: loads the plug-in as the host does, creates the
// reading service for an owning object and prints the readings of a text.
//   vellisto_host [--plugin <path>] <text>...   readings of each ideograph of the text (stdin when none)
//   vellisto_host [--plugin <path>] --dump      every row, tab-separated, in code-point order
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "host/class_registry.h"
#include "host/phonlet_data.h"
#include "host/plugin_interfaces.h"
#include "host/test_controls.h"

namespace {

constexpr std::uint32_t kPlugInIdentifier = 1;
constexpr std::uint32_t kReadingClassID = 0x1E5D00;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Next code point of text at at, advancing at; kInvalid for a malformed byte.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return kInvalid;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kInvalid;
        c = (c << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    return c;
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

void PrintRow(IPhonletData& data, std::uint32_t c, const std::string& lead) {
    std::cout << lead << '\t' << data.GetPinyin(c).ToUtf8() << '\t' << data.GetPinyinCapitalized(c).ToUtf8() << '\t'
              << data.GetPinyinUpper(c).ToUtf8() << '\t' << data.GetZhuyin(c).ToUtf8() << '\t'
              << data.GetStrokeCount(c).ToUtf8() << '\t' << data.GetSortKey(c).ToUtf8() << '\n';
}

void PrintText(IPhonletData& data, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = at;
        char32_t c = NextCodePoint(text, at);
        std::string shown = text.substr(start, at - start);
        if (c == kInvalid) {
            std::cout << "(byte 0x" << std::hex << static_cast<unsigned>(static_cast<unsigned char>(text[start]))
                      << std::dec << " is not UTF-8: passed over)\n";
        } else if (c >= kFirstIdeograph && c <= kLastIdeograph) {
            PrintRow(data, c, shown + '\t' + CodePointName(c));
        } else if (c != '\n' && c != '\r') {
            std::cout << "(" << CodePointName(c) << " is not an ideograph of U+4E00..U+9FA5: passed over)\n";
        }
    }
}

int Fail(const std::string& message) {
    std::cerr << "vellisto_host: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pluginPath = PLUGIN_MODULE_PATH;
    bool dump = false;
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--plugin" && i + 1 < argc) {
            pluginPath = argv[++i];
        } else if (arg == "--dump") {
            dump = true;
        } else {
            texts.push_back(arg);
        }
    }
    if (!dump && texts.empty()) texts.emplace_back(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());

    void* library = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return Fail(std::string("cannot load the plug-in: ") + dlerror());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(library, "GetPlugIn"));
    if (getPlugIn == nullptr) return Fail("the plug-in does not export GetPlugIn");

    int status = 0;
    try {
        IPlugIn* plugIn = getPlugIn();
        plugIn->SetAssignedID(kPlugInIdentifier);
        host_test::RecordingRegistry registry;
        host_test::RecordingSession session(&registry);
        host_test::SetExecutionContextSession(&session);
        plugIn->RegisterClassesWithHost(kPlugInIdentifier);
        host_test::SetExecutionContextSession(nullptr);

        const auto* reading = registry.Find(kReadingClassID);
        if (reading == nullptr) throw std::runtime_error("the plug-in registered no reading service");
        host_test::RecordingOwner owner;
        IKxUnknown* object = reading->createProc(&owner);
        auto* data = static_cast<IPhonletData*>(object);
        if (dump) {
            for (std::uint32_t c = kFirstIdeograph; c <= kLastIdeograph; ++c) PrintRow(*data, c, CodePointName(c));
        } else {
            for (const std::string& text : texts) PrintText(*data, text);
        }
        reading->destroyProc(object);
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    dlclose(library);
    return status;
}
