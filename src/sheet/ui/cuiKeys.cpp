/*
 * Translates Qt key events into the sheet model's virtual keys, typed characters and modifier
 * bits, and spots the popup menu keys, for the grid and the editors.
 */
#include "sheet/ui/cuiKeys.h"

#include "sheet/cmcSheetModel.h"

namespace {

using M = cmcSheetModel;

struct KeyPair {
  int qt;
  int vk;
};

// A Qt key missing here gives no virtual key. Tab and Backtab share a code, and so do Return and
// Enter.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 0x08},      {Qt::Key_Tab, M::kVkTab},      {Qt::Key_Backtab, M::kVkTab},
    {Qt::Key_Return, M::kVkReturn}, {Qt::Key_Enter, M::kVkReturn}, {Qt::Key_Escape, M::kVkEscape},
    {Qt::Key_Space, 0x20},          {Qt::Key_PageUp, M::kVkPrior}, {Qt::Key_PageDown, M::kVkNext},
    {Qt::Key_End, M::kVkEnd},       {Qt::Key_Home, M::kVkHome},    {Qt::Key_Left, M::kVkLeft},
    {Qt::Key_Up, M::kVkUp},         {Qt::Key_Right, M::kVkRight},  {Qt::Key_Down, M::kVkDown},
    {Qt::Key_Insert, 0x2D},         {Qt::Key_Delete, 0x2E},
};

}  // namespace

int cuiKeys::VirtualKey(int qtKey) {
  // Function keys map by offset: F5 gives kVkF1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return M::kVkF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

int cuiKeys::Character(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  // With Ctrl or Meta held a key types nothing, so shortcuts insert no text.
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
  const QString text = event.text();
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  // Only a single character from 32 to 255, without 127, is typed.
  return c >= 32 && c != 127 && c < 256 ? c : 0;
}

bool cuiKeys::OpensPopupMenu(const QKeyEvent& event) {
  return event.key() == Qt::Key_Menu ||
         (event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
}

uint8_t cuiKeys::Modifiers(Qt::KeyboardModifiers modifiers) {
  uint8_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= M::kShift;
  if (modifiers & Qt::ControlModifier) bits |= M::kCtrl;
  if (modifiers & Qt::AltModifier) bits |= M::kAlt;
  return bits;
}
