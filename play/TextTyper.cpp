/*
 * Types a message into a label over successive frames. ResetText clears the label, converts the
 * UTF-8 message to UTF-16 and starts a coroutine, which walks those units and appends each
 * character back to the label as UTF-8. The label's text is the only record of how far the typing
 * has come.
 */
#include "play/TextTyper.h"

namespace {

std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow, and its marker bits are masked off.
    // For C3 A9, extra is 1, the mask is 0x1F, and 3 << 6 | 0x29 gives 0xE9. The inner loop stops
    // at the end of the string, so a sequence cut short never reads past it.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}

}  // namespace

void TextTyper::OnEnable() {
  if (TextObj) TextObj->text.clear();
}

void TextTyper::ResetText(const std::string& _message) {
  if (TextObj) TextObj->text.clear();
  message = _message;
  messageArray = ToUtf16(_message);
  StartCoroutine(TypeText());
}

platform::Routine TextTyper::TypeText() {
  // Copied: a later ResetText replaces the members while this message is still typing.
  const std::u16string characters = messageArray;
  const float delay = typingDelay;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    char32_t cp = characters[i];
    // A surrogate pair is one character on screen; half of one is not valid text.
    if (IsHighSurrogate(characters[i]) && i + 1 < characters.size()) {
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i skips the
      // second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (characters[i + 1] - 0xDC00);
      ++i;
    }
    if (TextObj) AppendUtf8(TextObj->text, cp);
    // Without a delay the text still grows by one character a frame, not all at once.
    if (delay > 0)
      co_await platform::WaitForSeconds(delay);
    else
      co_await platform::NextFrame();
  }
}
