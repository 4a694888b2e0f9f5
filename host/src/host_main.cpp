// Stand-in host program: loads the plug-in as the host does, creates the
// reading service for an owning object and prints the readings of a text.
//   vellisto_host [--plugin <path>] <text>...   readings of each ideograph of the text (stdin when none)
//   vellisto_host [--plugin <path>] --dump      every row, tab-separated, in code-point order
// Bytes that are not UTF-8 are reported, one line per unreadable byte or
// broken-off sequence, and passed over; they do not change the status:
// 0 done, 1 the plug-in or its service failed or the output could not be
// written, 2 wrong arguments.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/class_registry.h"
#include "host/phonlet_data.h"
#include "host/plugin_loader.h"
#include "host/test_controls.h"
#include "host/wide_string_text.h"

namespace {

constexpr std::uint32_t kReadingClassID = 0x1E5D00;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;

// One step through UTF-8: a code point, or the bytes that cannot be read.
struct Step {
    std::size_t length;  // bytes taken, at least 1
    bool readable;
    char32_t codePoint;  // when readable
};

// Reads the sequence at the start of text (not empty). Only the shortest
// form of a scalar value is readable: overlong forms, surrogates and values
// above U+10FFFF are not. An unreadable step takes the longest start of a
// well-formed sequence that is there, else the one byte, so that the next
// step resumes at the first byte that could begin a character.
Step NextStep(std::string_view text) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return {1, true, lead};
    std::size_t length;
    char32_t c;
    // The second byte's range narrows where the first alone would allow an
    // overlong form (E0, F0), a surrogate (ED) or a value above U+10FFFF (F4).
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {1, false, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        bool fits = k < text.size() && at(k) >= (k == 1 ? secondLow : 0x80) && at(k) <= (k == 1 ? secondHigh : 0xBF);
        if (!fits) return {k, false, 0};
        c = (c << 6) | (at(k) & 0x3F);
    }
    return {length, true, c};
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

std::string Unreadable(std::string_view bytes) {
    std::string line = bytes.size() == 1 ? "(byte" : "(bytes";
    for (char byte : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " 0x%02x", static_cast<unsigned>(static_cast<unsigned char>(byte)));
        line += hex;
    }
    line += bytes.size() == 1 ? " is not UTF-8: passed over)" : " are an incomplete UTF-8 sequence: passed over)";
    return line;
}

void PrintRow(IPhonletData& data, std::uint32_t c, std::string_view lead) {
    std::cout << lead << '\t' << ToUtf8(data.GetPinyin(c)) << '\t' << ToUtf8(data.GetPinyinCapitalized(c)) << '\t'
              << ToUtf8(data.GetPinyinUpper(c)) << '\t' << ToUtf8(data.GetZhuyin(c)) << '\t'
              << ToUtf8(data.GetStrokeCount(c)) << '\t' << ToUtf8(data.GetSortKey(c)) << '\n';
}

void PrintText(IPhonletData& data, std::string_view text) {
    while (!text.empty()) {
        Step step = NextStep(text);
        std::string_view bytes = text.substr(0, step.length);
        text.remove_prefix(step.length);
        if (!step.readable) {
            std::cout << Unreadable(bytes) << '\n';
        } else if (step.codePoint >= kFirstIdeograph && step.codePoint <= kLastIdeograph) {
            PrintRow(data, step.codePoint, std::string(bytes) + '\t' + CodePointName(step.codePoint));
        } else if (step.codePoint != '\n' && step.codePoint != '\r') {
            std::cout << "(" << CodePointName(step.codePoint) << " is not an ideograph of U+4E00..U+9FA5: passed over)\n";
        }
    }
}

// How many bytes at the end of text begin a character that the text cuts
// off: they wait for the next block. The byte they start at is one no earlier
// step can take, as it is not a continuation byte.
std::size_t CutOffTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        Step step = NextStep(text.substr(text.size() - back));
        return !step.readable && step.length == back ? back : 0;
    }
    return 0;
}

// Standard input block by block, so that input of any length takes memory
// of one block; a character cut by a block's end is read with the next.
void PrintStandardInput(IPhonletData& data) {
    std::string pending;
    char block[1 << 16];
    while (std::size_t got = std::fread(block, 1, sizeof block, stdin)) {
        pending.append(block, got);
        std::size_t tail = CutOffTail(pending);
        PrintText(data, std::string_view(pending).substr(0, pending.size() - tail));
        pending.erase(0, pending.size() - tail);
    }
    if (std::ferror(stdin)) throw std::runtime_error("cannot read standard input");
    PrintText(data, pending);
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
        std::string_view arg = argv[i];
        if (arg == "--plugin") {
            if (++i == argc) {
                std::cerr << "vellisto_host: --plugin needs the path of a plug-in\n";
                return 2;
            }
            pluginPath = argv[i];
        } else if (arg == "--dump") {
            dump = true;
        } else {
            texts.emplace_back(arg);
        }
    }

    int status = 0;
    try {
        LoadedPlugIn plugIn(pluginPath.c_str());
        const auto& reading = plugIn.Class(kReadingClassID);
        host_test::RecordingOwner owner;
        // Destroyed on every way out, before the module is unloaded.
        std::unique_ptr<IKxUnknown, ClassDestroyProc> object(reading.createProc(&owner), reading.destroyProc);
        if (object == nullptr) throw std::runtime_error("the plug-in created no reading service");
        auto* data = static_cast<IPhonletData*>(object.get());
        if (dump) {
            for (std::uint32_t c = kFirstIdeograph; c <= kLastIdeograph; ++c) PrintRow(*data, c, CodePointName(c));
        } else if (texts.empty()) {
            PrintStandardInput(*data);
        } else {
            for (const std::string& text : texts) PrintText(*data, text);
        }
        // A failed write (a full disk) must not pass for a complete answer.
        if (!std::cout.flush()) throw std::runtime_error("cannot write the readings");
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    return status;
}
