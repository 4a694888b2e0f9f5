#include "reading_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace readings {
namespace {

struct MarkedLetter {
    char32_t letter;
    char32_t base;
    int tone;
    char32_t capital;
};

// The pinyin letters that carry a tone mark, with ü and the syllabic ň.
constexpr std::array<MarkedLetter, 25> kMarkedLetters{{
    {U'ā', U'a', 1, U'Ā'}, {U'á', U'a', 2, U'Á'}, {U'ǎ', U'a', 3, U'Ǎ'}, {U'à', U'a', 4, U'À'},
    {U'ē', U'e', 1, U'Ē'}, {U'é', U'e', 2, U'É'}, {U'ě', U'e', 3, U'Ě'}, {U'è', U'e', 4, U'È'},
    {U'ī', U'i', 1, U'Ī'}, {U'í', U'i', 2, U'Í'}, {U'ǐ', U'i', 3, U'Ǐ'}, {U'ì', U'i', 4, U'Ì'},
    {U'ō', U'o', 1, U'Ō'}, {U'ó', U'o', 2, U'Ó'}, {U'ǒ', U'o', 3, U'Ǒ'}, {U'ò', U'o', 4, U'Ò'},
    {U'ū', U'u', 1, U'Ū'}, {U'ú', U'u', 2, U'Ú'}, {U'ǔ', U'u', 3, U'Ǔ'}, {U'ù', U'u', 4, U'Ù'},
    {U'ǘ', U'ü', 2, U'Ǘ'}, {U'ǚ', U'ü', 3, U'Ǚ'}, {U'ǜ', U'ü', 4, U'Ǜ'},
    {U'ň', U'n', 3, U'Ň'}, {U'ü', U'ü', 0, U'Ü'},
}};

const MarkedLetter* FindMarked(char32_t c) {
    auto it = std::find_if(kMarkedLetters.begin(), kMarkedLetters.end(),
                           [c](const MarkedLetter& m) { return m.letter == c; });
    return it == kMarkedLetters.end() ? nullptr : &*it;
}

bool IsPlainLetter(char32_t c) { return c >= U'a' && c <= U'z'; }

char32_t Capital(char32_t c) {
    if (IsPlainLetter(c)) return c - U'a' + U'A';
    const MarkedLetter* m = FindMarked(c);
    return m != nullptr ? m->capital : c;
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    auto it = std::find_if(kMarkedLetters.begin(), kMarkedLetters.end(),
                           [c](const MarkedLetter& m) { return m.capital == c; });
    return it == kMarkedLetters.end() ? c : it->letter;
}

char32_t Unmarked(char32_t c) {
    const MarkedLetter* m = FindMarked(c);
    return m != nullptr ? m->base : c;
}

constexpr char32_t kRising = U'ˊ', kDipping = U'ˇ', kFalling = U'ˋ', kNeutralDot = U'·';

bool IsToneSign(char32_t c) { return c == kRising || c == kDipping || c == kFalling; }
bool IsZhuyinLetter(char32_t c) { return (c >= U'ㄅ' && c <= U'ㄩ') || c == U'ㄫ'; }

const std::map<std::u32string_view, std::u32string_view> kInitials{
    {U"b", U"ㄅ"}, {U"p", U"ㄆ"}, {U"m", U"ㄇ"}, {U"f", U"ㄈ"}, {U"d", U"ㄉ"}, {U"t", U"ㄊ"},
    {U"n", U"ㄋ"}, {U"l", U"ㄌ"}, {U"g", U"ㄍ"}, {U"k", U"ㄎ"}, {U"h", U"ㄏ"}, {U"j", U"ㄐ"},
    {U"q", U"ㄑ"}, {U"x", U"ㄒ"}, {U"zh", U"ㄓ"}, {U"ch", U"ㄔ"}, {U"sh", U"ㄕ"}, {U"r", U"ㄖ"},
    {U"z", U"ㄗ"}, {U"c", U"ㄘ"}, {U"s", U"ㄙ"},
};

// Finals as written after an initial.
const std::map<std::u32string_view, std::u32string_view> kFinals{
    {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
    {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"ong", U"ㄨㄥ"},
    {U"i", U"ㄧ"}, {U"ia", U"ㄧㄚ"}, {U"ie", U"ㄧㄝ"}, {U"iao", U"ㄧㄠ"}, {U"iu", U"ㄧㄡ"}, {U"ian", U"ㄧㄢ"},
    {U"in", U"ㄧㄣ"}, {U"iang", U"ㄧㄤ"}, {U"ing", U"ㄧㄥ"}, {U"iong", U"ㄩㄥ"}, {U"u", U"ㄨ"}, {U"ua", U"ㄨㄚ"},
    {U"uo", U"ㄨㄛ"}, {U"uai", U"ㄨㄞ"}, {U"ui", U"ㄨㄟ"}, {U"uan", U"ㄨㄢ"}, {U"un", U"ㄨㄣ"}, {U"uang", U"ㄨㄤ"},
    {U"ü", U"ㄩ"}, {U"üe", U"ㄩㄝ"}, {U"üan", U"ㄩㄢ"}, {U"ün", U"ㄩㄣ"},
};

// After j, q and x the finals written with u are those of ü.
const std::map<std::u32string_view, std::u32string_view> kFinalsAfterPalatals{
    {U"u", U"ㄩ"}, {U"ue", U"ㄩㄝ"}, {U"uan", U"ㄩㄢ"}, {U"un", U"ㄩㄣ"},
};

// Syllables without an initial, written whole.
const std::map<std::u32string_view, std::u32string_view> kWholeSyllables{
    {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
    {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"er", U"ㄦ"},
    {U"weng", U"ㄨㄥ"}, {U"yi", U"ㄧ"}, {U"ya", U"ㄧㄚ"}, {U"yo", U"ㄧㄛ"}, {U"ye", U"ㄧㄝ"}, {U"yao", U"ㄧㄠ"},
    {U"you", U"ㄧㄡ"}, {U"yan", U"ㄧㄢ"}, {U"yin", U"ㄧㄣ"}, {U"yang", U"ㄧㄤ"}, {U"ying", U"ㄧㄥ"},
    {U"yong", U"ㄩㄥ"}, {U"wu", U"ㄨ"}, {U"wa", U"ㄨㄚ"}, {U"wo", U"ㄨㄛ"}, {U"wai", U"ㄨㄞ"}, {U"wei", U"ㄨㄟ"},
    {U"wan", U"ㄨㄢ"}, {U"wen", U"ㄨㄣ"}, {U"wang", U"ㄨㄤ"}, {U"yu", U"ㄩ"}, {U"yue", U"ㄩㄝ"},
    {U"yuan", U"ㄩㄢ"}, {U"yun", U"ㄩㄣ"}, {U"m", U"ㄇ"},
};

std::optional<std::u32string_view> Lookup(const std::map<std::u32string_view, std::u32string_view>& table,
                                          std::u32string_view key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// The zhuyin letters of a toneless syllable.
std::optional<std::u32string> ZhuyinLetters(std::u32string_view syllable) {
    if (auto whole = Lookup(kWholeSyllables, syllable)) return std::u32string(*whole);
    std::u32string_view initial;
    for (std::size_t length : {2u, 1u}) {
        if (syllable.size() > length && kInitials.contains(syllable.substr(0, length))) {
            initial = syllable.substr(0, length);
            break;
        }
    }
    if (initial.empty()) return std::nullopt;
    std::u32string letters(kInitials.at(initial));
    std::u32string_view final = syllable.substr(initial.size());
    static constexpr std::u32string_view kBareI[] = {U"zh", U"ch", U"sh", U"r", U"z", U"c", U"s"};
    if (final == U"i" && std::find(std::begin(kBareI), std::end(kBareI), initial) != std::end(kBareI)) {
        return letters;
    }
    std::optional<std::u32string_view> rest;
    if (initial == U"j" || initial == U"q" || initial == U"x") rest = Lookup(kFinalsAfterPalatals, final);
    if (!rest) rest = Lookup(kFinals, final);
    if (!rest) return std::nullopt;
    return letters + std::u32string(*rest);
}

// Where the tone mark of a toneless syllable goes.
std::size_t MarkPosition(std::u32string_view syllable) {
    if (auto a = syllable.find(U'a'); a != std::u32string_view::npos) return a;
    if (auto e = syllable.find(U'e'); e != std::u32string_view::npos) return e;
    if (auto ou = syllable.find(U"ou"); ou != std::u32string_view::npos) return ou;
    return syllable.find_last_of(U"iouü");
}

// A pinyin in some case: well-formed once in lower case, and in the case
// that cased gives.
std::optional<std::string> CasedPinyinError(std::u32string_view text, std::u32string (*cased)(std::u32string_view),
                                            const char* slip) {
    std::u32string pinyin(text);
    std::transform(pinyin.begin(), pinyin.end(), pinyin.begin(), Lower);
    if (auto error = PinyinError(pinyin)) return error;
    if (cased(pinyin) != text) return slip;
    return std::nullopt;
}

}  // namespace

std::u32string CapitalizedPinyin(std::u32string_view pinyin) {
    std::u32string out(pinyin);
    if (!out.empty()) out[0] = Capital(out[0]);
    return out;
}

std::u32string UpperPinyin(std::u32string_view pinyin) {
    std::u32string out(pinyin);
    std::transform(out.begin(), out.end(), out.begin(), Capital);
    return out;
}

int PinyinTone(std::u32string_view pinyin) {
    for (char32_t c : pinyin) {
        const MarkedLetter* m = FindMarked(c);
        if (m != nullptr && m->tone != 0) return m->tone;
    }
    return 5;
}

std::u32string TonelessSyllable(std::u32string_view pinyin) {
    std::u32string out(pinyin);
    std::transform(out.begin(), out.end(), out.begin(), Unmarked);
    return out;
}

std::string SortKey(std::u32string_view pinyin, int strokes) {
    std::string key;
    for (char32_t c : UpperPinyin(TonelessSyllable(pinyin))) key += c == U'Ü' ? 'V' : static_cast<char>(c);
    key += static_cast<char>('0' + PinyinTone(pinyin));
    key += ',';
    key += static_cast<char>('0' + strokes / 10);
    key += static_cast<char>('0' + strokes % 10);
    key += ';';
    return key;
}

std::optional<std::u32string> StandardZhuyin(std::u32string_view pinyin) {
    std::optional<std::u32string> letters = ZhuyinLetters(TonelessSyllable(pinyin));
    if (!letters) return std::nullopt;
    switch (PinyinTone(pinyin)) {
        case 2: return *letters + kRising;
        case 3: return *letters + kDipping;
        case 4: return *letters + kFalling;
        case 5: return kNeutralDot + *letters;
        default: return letters;
    }
}

std::u32string ZhuyinWithoutTone(std::u32string_view zhuyin) {
    std::u32string out;
    for (char32_t c : zhuyin) {
        if (!IsToneSign(c) && c != kNeutralDot) out += c;
    }
    return out;
}

RowTexts ReadingRow(std::u32string_view pinyin, int strokes, const std::optional<std::u32string>& listedZhuyin) {
    return RowTexts{
        std::u32string(pinyin),
        CapitalizedPinyin(pinyin),
        UpperPinyin(pinyin),
        listedZhuyin ? *listedZhuyin : StandardZhuyin(pinyin).value_or(U""),
        std::to_string(strokes),
        SortKey(pinyin, strokes),
    };
}

std::u32string TextOf(const RowTexts& row, RowText text) {
    auto widened = [](const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); };
    switch (text) {
        case RowText::kPinyin: return row.pinyin;
        case RowText::kPinyinCapitalized: return row.capitalized;
        case RowText::kPinyinUpper: return row.upper;
        case RowText::kZhuyin: return row.zhuyin;
        case RowText::kStrokeCount: return widened(row.strokes);
        case RowText::kSortKey: return widened(row.sortKey);
    }
    return {};
}

RowTexts PlaceholderRow(int strokes) {
    RowTexts row = ReadingRow(kPlaceholderPinyin, strokes, std::nullopt);
    row.zhuyin = U".ㄋㄨㄥ";
    return row;
}

std::optional<std::string> PinyinError(std::u32string_view pinyin) {
    if (pinyin.empty()) return "empty pinyin";
    if (pinyin == U"ň") return std::nullopt;
    std::size_t marks = 0, markAt = 0;
    for (std::size_t i = 0; i < pinyin.size(); ++i) {
        char32_t c = pinyin[i];
        if (c == U'v') return "pinyin writes ü as \"ü\", never v";
        const MarkedLetter* m = FindMarked(c);
        if (!IsPlainLetter(c) && m == nullptr) return "character outside the pinyin alphabet (precomposed letters only)";
        if (m != nullptr && m->base == U'n') return "\"ň\" stands only as the syllabic nasal on its own";
        if (m != nullptr && m->base == U'ü' && (i == 0 || (pinyin[i - 1] != U'l' && pinyin[i - 1] != U'n'))) {
            return "ü stands only after l and n";
        }
        if (m != nullptr && m->tone != 0) {
            ++marks;
            markAt = i;
        }
    }
    if (marks > 1) return "more than one tone mark";
    std::u32string syllable = TonelessSyllable(pinyin);
    if (!ZhuyinLetters(syllable)) return "not a pinyin syllable";
    if (marks == 1 && markAt != MarkPosition(syllable)) return "tone mark on the wrong letter";
    return std::nullopt;
}

std::optional<std::string> ZhuyinError(std::u32string_view zhuyin) {
    if (zhuyin.empty()) return "empty zhuyin";
    std::size_t letters = 0, signs = 0;
    bool dot = false;
    for (std::size_t i = 0; i < zhuyin.size(); ++i) {
        char32_t c = zhuyin[i];
        if (c == kNeutralDot) {
            if (i != 0) return "the neutral-tone dot stands only before the first letter";
            dot = true;
        } else if (IsToneSign(c)) {
            if (i == 0 || !IsZhuyinLetter(zhuyin[i - 1])) return "a tone sign stands only right after a letter";
            ++signs;
        } else if (IsZhuyinLetter(c)) {
            ++letters;
        } else {
            return "character outside the zhuyin letters and tone signs";
        }
    }
    if (letters == 0) return "zhuyin without a letter";
    if (dot && signs > 0) return "neutral-tone dot together with a tone sign";
    if (signs > 2 || letters > 6) return "more than two syllables";
    return std::nullopt;
}

std::optional<std::string> CapitalizedPinyinError(std::u32string_view capitalized) {
    return CasedPinyinError(capitalized, CapitalizedPinyin, "only the first letter is a capital");
}

std::optional<std::string> UpperPinyinError(std::u32string_view upper) {
    return CasedPinyinError(upper, UpperPinyin, "every letter is a capital");
}

std::optional<std::string> SortKeyError(std::string_view key) {
    auto within = [](char c, char first, char last) { return c >= first && c <= last; };
    std::size_t letters = std::min(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), key.size());
    std::string_view rest = key.substr(letters);
    if (letters == 0 || rest.size() != 5 || !within(rest[0], '1', '5') || rest[1] != ',' ||
        !within(rest[2], '0', '9') || !within(rest[3], '0', '9') || rest[4] != ';') {
        return "expected a syllable in capitals, a tone digit from 1 to 5, \",\", two stroke digits and \";\"";
    }
    return std::nullopt;
}

std::optional<int> ParseStrokes(std::string_view text) {
    int value = 0;
    if (text.empty() || text.front() == '0') return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxStrokes) {
        return std::nullopt;
    }
    return value;
}

}  // namespace readings
