/*
 * Serialises a DialogTemplate into the word stream that DialogBoxIndirectParamW reads.
 * TemplateWriter appends 16-bit words, writing DWORDs as the low word then the high word and
 * strings as null-terminated UTF-16. The header carries the style with DS_SETFONT, the control
 * count, the geometry, the caption and the font. Each control item follows at a DWORD boundary,
 * with its class given by atom.
 */
#include "platform/win32/dialog_template.h"

#include "base/unicode.h"

using vorlane::Utf8ToUtf16;

namespace {

// The predefined classes by their atoms.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  // Goes through short so negative coordinates keep their two's-complement bits; e.g. -1 is
  // written as 0xFFFF.
  void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
  void Text(const char* utf8) {
    for (wchar_t unit : Utf8ToUtf16<wchar_t>(utf8)) Word(unit);
    Word(0);
  }
  void AlignToDword() {
    // Counts words from the start of the vector, whose data begins DWORD-aligned, so an odd count
    // means the next word would sit mid-DWORD.
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

// Any kind other than Edit or Button gets the static class.
WORD ClassAtom(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return kEditAtom;
    case ControlKind::Button:
      return kButtonAtom;
    case ControlKind::Static:
      break;
  }
  return kStaticAtom;
}

}  // namespace

std::vector<WORD> BuildSystemTemplate(const DialogTemplate& dialog) {
  TemplateWriter writer;
  writer.Dword(dialog.style | DS_SETFONT);
  writer.Dword(0);  // extended style
  writer.Word(static_cast<WORD>(dialog.controls.size()));
  writer.Short(dialog.x);
  writer.Short(dialog.y);
  writer.Short(dialog.cx);
  writer.Short(dialog.cy);
  writer.Word(0);  // no menu
  writer.Word(0);  // the system's dialog class
  writer.Text(dialog.caption);
  writer.Word(static_cast<WORD>(dialog.fontPoints));
  writer.Text(dialog.fontFace);
  for (const ControlTemplate& control : dialog.controls) {
    writer.AlignToDword();
    writer.Dword(control.style | WS_CHILD | WS_VISIBLE);
    writer.Dword(0);  // extended style
    writer.Short(control.x);
    writer.Short(control.y);
    writer.Short(control.cx);
    writer.Short(control.cy);
    writer.Word(static_cast<WORD>(control.id));  // IDC_STATIC is 0xFFFF here
    writer.Word(0xFFFF);  // a predefined class by atom follows
    writer.Word(ClassAtom(control.kind));
    writer.Text(control.text);
    writer.Word(0);  // no creation data
  }
  return writer.Take();
}
