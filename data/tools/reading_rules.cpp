/*
 * Derives each text of a reading row from a pinyin syllable and a stroke count, and checks stored
 * texts against the same rules. A pinyin letter's capital, unmarked letter and tone all come from
 * its position in the parallel tables kMarked, kCapitals, kBases and kTones. A toneless syllable
 * becomes zhuyin by a whole lookup, or else by a split into an initial and a final. StandardZhuyin
 * then adds the tone sign, and SortKey builds its key from the same toneless syllable and tone.
 * PinyinError uses the same lookup, so apart from the lone ň, a pinyin is well-formed only if it
 * has a zhuyin rendering.
 */
#include "reading_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <vector>

namespace readings {
namespace {

// The pinyin letters that carry a tone mark, with ü and the syllabic ň: each
// with its capital, the letter without the mark and its tone (0 for ü).
constexpr std::u32string_view kMarked = U"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜňü";
// These strings run in step with kMarked: the same index gives one letter's capital, unmarked
// letter and tone, so an edit must touch all four. For example, ǜ at index 22 gives Ǜ, ü and 4.
constexpr std::u32string_view kCapitals = U"ĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙǗǙǛŇÜ";
constexpr std::u32string_view kBases = U"aaaaeeeeiiiioooouuuuüüünü";
constexpr std::u32string_view kTones = U"1234123412341234123423430";

// The character of to at the place of c in from, or otherwise where from lacks c.
char32_t Swapped(char32_t c, std::u32string_view from, std::u32string_view to, char32_t otherwise) {
    std::size_t at = from.find(c);
    return at == std::u32string_view::npos ? otherwise : to[at];
}

bool IsPlainLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
// Only a–z and the letters of kMarked change; anything else comes back as it is, a capital
// included.
char32_t Capital(char32_t c) { return IsPlainLetter(c) ? c - U'a' + U'A' : Swapped(c, kMarked, kCapitals, c); }
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : Swapped(c, kCapitals, kMarked, c); }
char32_t Unmarked(char32_t c) { return Swapped(c, kMarked, kBases, c); }
// Swapped gives a digit character, or '0' when c is not in kMarked. Subtracting '0' gives 1 to 4,
// or 0 for ü, a capital or any other character.
int Tone(char32_t c) { return static_cast<int>(Swapped(c, kMarked, kTones, U'0') - U'0'); }  // 0 without a mark

// text with each character as f gives it.
std::u32string Mapped(std::u32string_view text, char32_t (*f)(char32_t)) {
    std::u32string out(text);
    std::transform(out.begin(), out.end(), out.begin(), f);
    return out;
}

// The neutral dot goes before the letters and the other three signs after them, as StandardZhuyin
// writes and ZhuyinError checks.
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

// Syllables written whole: those without an initial, and those whose i after
// zh, ch, sh, r, z, c or s is not written in zhuyin.
const std::map<std::u32string_view, std::u32string_view> kWholeSyllables{
    {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
    {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"er", U"ㄦ"},
    {U"weng", U"ㄨㄥ"}, {U"yi", U"ㄧ"}, {U"ya", U"ㄧㄚ"}, {U"yo", U"ㄧㄛ"}, {U"ye", U"ㄧㄝ"}, {U"yao", U"ㄧㄠ"},
    {U"you", U"ㄧㄡ"}, {U"yan", U"ㄧㄢ"}, {U"yin", U"ㄧㄣ"}, {U"yang", U"ㄧㄤ"}, {U"ying", U"ㄧㄥ"},
    {U"yong", U"ㄩㄥ"}, {U"wu", U"ㄨ"}, {U"wa", U"ㄨㄚ"}, {U"wo", U"ㄨㄛ"}, {U"wai", U"ㄨㄞ"}, {U"wei", U"ㄨㄟ"},
    {U"wan", U"ㄨㄢ"}, {U"wen", U"ㄨㄣ"}, {U"wang", U"ㄨㄤ"}, {U"yu", U"ㄩ"}, {U"yue", U"ㄩㄝ"},
    {U"yuan", U"ㄩㄢ"}, {U"yun", U"ㄩㄣ"}, {U"m", U"ㄇ"}, {U"zhi", U"ㄓ"}, {U"chi", U"ㄔ"}, {U"shi", U"ㄕ"},
    {U"ri", U"ㄖ"}, {U"zi", U"ㄗ"}, {U"ci", U"ㄘ"}, {U"si", U"ㄙ"},
};

// The view returned points into one of the static tables above, so it stays valid for the whole
// run.
std::optional<std::u32string_view> Lookup(const std::map<std::u32string_view, std::u32string_view>& table,
                                          std::u32string_view key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// The zhuyin letters of a toneless syllable.
std::optional<std::u32string> ZhuyinLetters(std::u32string_view syllable) {
    // Whole syllables are tried first, so zhi and yi never reach the split into initial and final.
    if (auto whole = Lookup(kWholeSyllables, syllable)) return std::u32string(*whole);
    std::size_t length = syllable.size() > 2 && kInitials.contains(syllable.substr(0, 2)) ? 2 : 1;  // zh before z
    std::u32string_view initial = syllable.substr(0, length);
    // A lone initial such as "b" has no final and is refused here, as is a syllable whose first
    // letter is no initial.
    if (syllable.size() <= length || !kInitials.contains(initial)) return std::nullopt;
    std::u32string_view final = syllable.substr(initial.size());
    std::optional<std::u32string_view> rest;
    // For j, q and x the u-finals are tried first, so "xue" gives ㄒㄩㄝ. A final not in that table,
    // such as the ia of "jia", falls through to kFinals.
    if (initial == U"j" || initial == U"q" || initial == U"x") rest = Lookup(kFinalsAfterPalatals, final);
    if (!rest) rest = Lookup(kFinals, final);
    if (!rest) return std::nullopt;
    // Any initial in kInitials pairs with any final found: "zhang" splits into zh and ang and
    // gives ㄓㄤ.
    return std::u32string(kInitials.at(initial)) + std::u32string(*rest);
}

// Where the tone mark of a toneless syllable goes.
std::size_t MarkPosition(std::u32string_view syllable) {
    // The order of the checks is the rule: a, then e, then the o of ou, else the last of i, o, u
    // and ü. So "liu" gives 2 (the u) and "gui" gives 2 (the i).
    if (auto a = syllable.find(U'a'); a != std::u32string_view::npos) return a;
    if (auto e = syllable.find(U'e'); e != std::u32string_view::npos) return e;
    if (auto ou = syllable.find(U"ou"); ou != std::u32string_view::npos) return ou;
    return syllable.find_last_of(U"iouü");
}

// A pinyin in some case: well-formed once in lower case, and in the case
// that cased gives.
std::optional<std::string> CasedPinyinError(std::u32string_view text, std::u32string (*cased)(std::u32string_view),
                                            const char* slip) {
    // The text is lowered first, so one letter check serves every case; an upper-case V becomes v
    // and is refused as such.
    std::u32string pinyin = Mapped(text, Lower);
    if (auto error = PinyinError(pinyin)) return error;
    // Re-casing the lowered form catches mixed case. "LǙ" lowers to "lǚ", which capitalises to
    // "Lǚ", not "LǙ", so the slip is reported.
    if (cased(pinyin) != text) return slip;
    return std::nullopt;
}

}  // namespace

std::u32string CapitalizedPinyin(std::u32string_view pinyin) {
    std::u32string out(pinyin);
    if (!out.empty()) out[0] = Capital(out[0]);
    return out;
}

std::u32string UpperPinyin(std::u32string_view pinyin) { return Mapped(pinyin, Capital); }

int PinyinTone(std::u32string_view pinyin) {
    // The first marked letter decides. kMarked holds only lower-case marks, so a capital such as Ǎ
    // counts as no mark and gives 5.
    for (char32_t c : pinyin) {
        if (int tone = Tone(c)) return tone;
    }
    return 5;
}

std::u32string TonelessSyllable(std::u32string_view pinyin) { return Mapped(pinyin, Unmarked); }

std::string SortKey(std::u32string_view pinyin, int strokes) {
    std::string key;
    // For a well-formed pinyin, only A–Z and Ü remain here, so the cast to char keeps ASCII
    // letters and Ü is written V.
    for (char32_t c : UpperPinyin(TonelessSyllable(pinyin))) key += c == U'Ü' ? 'V' : static_cast<char>(c);
    // Strokes are padded to two digits. "lǜ" with 9 strokes gives LV4,09; and with 12 strokes
    // gives LV4,12;.
    return key + std::to_string(PinyinTone(pinyin)) + (strokes < 10 ? ",0" : ",") + std::to_string(strokes) + ";";
}

std::optional<std::u32string> StandardZhuyin(std::u32string_view pinyin) {
    std::optional<std::u32string> letters = ZhuyinLetters(TonelessSyllable(pinyin));
    int tone = PinyinTone(pinyin);
    // Tone 1 takes no sign and tone 5 puts the dot in front. Tones 2 to 4 index the array from 0,
    // so "mǎ" gives ㄇㄚˇ and "ma" gives ·ㄇㄚ. A syllable without letters, such as ň, is null
    // whatever its tone.
    if (!letters || tone == 1) return letters;
    return tone == 5 ? kNeutralDot + *letters : *letters + std::array{kRising, kDipping, kFalling}[tone - 2];
}

std::u32string ZhuyinWithoutTone(std::u32string_view zhuyin) {
    std::u32string out(zhuyin);
    std::erase_if(out, [](char32_t c) { return IsToneSign(c) || c == kNeutralDot; });
    return out;
}

// A listed zhuyin is used even where it differs from the standard one; with neither, the zhuyin
// text is empty.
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
    // The RowText value indexes this array directly, so its enumerators must number from 0 in this
    // same field order.
    const std::u32string texts[] = {row.pinyin, row.capitalized, row.upper,
                                    row.zhuyin, widened(row.strokes), widened(row.sortKey)};
    return texts[static_cast<std::uint32_t>(text)];  // in table order
}

// The zhuyin is passed as listed, so StandardZhuyin is not consulted. "none" has no tone mark, so
// with 8 strokes the key is NONE5,08;.
RowTexts PlaceholderRow(int strokes) { return ReadingRow(kPlaceholderPinyin, strokes, U".ㄋㄨㄥ"); }

std::optional<std::string> PinyinError(std::u32string_view pinyin) {
    if (pinyin.empty()) return "empty pinyin";
    // The lone syllabic ň is accepted here, before the letter checks that refuse ň anywhere else.
    if (pinyin == U"ň") return std::nullopt;
    std::vector<std::size_t> marks;  // where the tone marks stand
    for (std::size_t i = 0; i < pinyin.size(); ++i) {
        char32_t c = pinyin[i], base = Unmarked(c);
        // v is a plain letter and would pass the alphabet check below, so it is refused first.
        if (c == U'v') return "pinyin writes ü as \"ü\", never v";
        if (!IsPlainLetter(base) && base != U'ü') {
            return "character outside the pinyin alphabet (precomposed letters only)";
        }
        if (c == U'ň') return "\"ň\" stands only as the syllabic nasal on its own";
        // The test is on the base, so marked forms such as ǚ fall under it too: "lǚ" passes and
        // "xü" does not.
        if (base == U'ü' && (i == 0 || (pinyin[i - 1] != U'l' && pinyin[i - 1] != U'n'))) {
            return "ü stands only after l and n";
        }
        if (Tone(c) != 0) marks.push_back(i);
    }
    if (marks.size() > 1) return "more than one tone mark";
    std::u32string syllable = TonelessSyllable(pinyin);
    // Here the tables of ZhuyinLetters decide what counts as a syllable.
    if (!ZhuyinLetters(syllable)) return "not a pinyin syllable";
    // "liú" passes because MarkPosition("liu") is 2, the u; "líu" fails.
    if (marks.size() == 1 && marks[0] != MarkPosition(syllable)) return "tone mark on the wrong letter";
    return std::nullopt;
}

std::optional<std::string> ZhuyinError(std::u32string_view zhuyin) {
    if (zhuyin.empty()) return "empty zhuyin";
    std::size_t letters = 0, signs = 0;
    // A leading dot is skipped by starting the loop at 1; any later dot is refused below.
    bool dot = zhuyin.front() == kNeutralDot;
    for (std::size_t i = dot ? 1 : 0; i < zhuyin.size(); ++i) {
        char32_t c = zhuyin[i];
        if (c == kNeutralDot) {
            return "the neutral-tone dot stands only before the first letter";
        } else if (IsToneSign(c)) {
            // Needing a letter just before rules out two signs in a row, and a sign right after
            // the dot as in "·ˊ".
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
    // These are counts only: ㄇㄚˇㄇㄚˇ, with four letters and two signs, passes, while a third sign
    // does not.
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
    // find_first_not_of gives npos for a key of letters only; min turns that into the key's
    // length, so rest is empty.
    std::size_t letters = std::min(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), key.size());
    std::string_view rest = key.substr(letters);  // the tone, ",", the strokes and ";"
    auto within = [&rest](std::size_t at, char first, char last) { return rest[at] >= first && rest[at] <= last; };
    // rest.size() is tested first and && stops there, so within never reads past a shorter rest.
    // For example, "LV4,09;" gives 2 letters and the rest "4,09;".
    if (letters > 0 && rest.size() == 5 && within(0, '1', '5') && rest[1] == ',' && within(2, '0', '9') &&
        within(3, '0', '9') && rest[4] == ';') {
        return std::nullopt;
    }
    return "expected a syllable in capitals, a tone digit from 1 to 5, \",\", two stroke digits and \";\"";
}

std::optional<int> ParseStrokes(std::string_view text) {
    int value = 0;
    // The from_chars result is not checked. With no digits, or on overflow, value stays 0 and
    // fails the range test. The round trip through to_string refuses a leading zero or trailing
    // text: "07" parses to 7 but prints as "7".
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < 1 || value > kMaxStrokes || std::to_string(value) != text) return std::nullopt;
    return value;
}

}  // namespace readings
