#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// What the readers of outside text files (registration files, master-data texts) take for text.

// A control character: the bytes 0x00 to 0x1F and DEL (0x7F). TAB, CR and LF are control characters
// too; a reader that splits lines or cells by them deals with them before it asks.
bool isControlCharacter(char c);

// True when the bytes plainly are no text: they hold a NUL byte (no text file written by a spreadsheet,
// an editor or a web form does; every program file and picture does), or most of them are control
// characters other than TAB, CR, LF, form feed and the old end-of-file mark 0x1A. A text with a few
// stray control characters inside its values is text.
bool isPlainlyNotText(std::string_view bytes);

// The text with every control character replaced by a blank; `replaced` (if given) counts them.
std::string controlCharactersAsBlanks(std::string_view text, int* replaced = nullptr);

} // namespace kw::util
