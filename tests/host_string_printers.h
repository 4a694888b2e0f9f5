// How failed checks show host strings and the string events of the test
// controls: as their text, quoted, by the rule the programs show outside text
// by, rather than as the bytes of the object.
#pragma once

#include <ostream>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "text/shown.h"
#include "text/utf8.h"

inline void PrintTo(const WideString& text, std::ostream* out) { *out << '"' << text::Shown(ToUtf8(text)) << '"'; }

namespace host_test {

// copy "entry 1"
inline void PrintTo(const StringEvent& event, std::ostream* out) {
    *out << (event.kind == StringEvent::kCopy ? "copy \"" : "destruction \"") << text::Shown(utf8::Encode(event.text))
         << '"';
}

}  // namespace host_test
