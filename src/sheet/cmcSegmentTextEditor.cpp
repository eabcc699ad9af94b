/*
 * Edits a segment field's text while a palette sheet offers each radio character as a cell. text_
 * holds the editable string and codes_ its radio-code form, and SetText keeps them in step.
 * SetText refuses text that TypedTextProblem objects to and keeps the reason in problem_. Palette
 * cells labelled Flex0 draw their character and insert it on Space or activation. Return or Enter
 * confirms through the session and Escape in the text cancels.
 */
#include "sheet/cmcSegmentTextEditor.h"

#include <algorithm>

#include "cell/cmcCellIds.h"
#include "cell/cmcCodecCommon.h"
#include "cell/cmcRadioText.h"

namespace {

using C = cmcCodecCommon;

// The editable form of a field's bytes without the dots the field never shows: the
// radio shows none there, and a text that holds one could not be stored as written.
std::string EditableWithoutHiddenDots(std::span<const uint8_t> codes, int fieldLength) {
  // Copied because ClearHiddenDots changes its vector.
  std::vector<uint8_t> shown(codes.begin(), codes.end());
  cmcRadioText::ClearHiddenDots(shown, fieldLength);
  return cmcRadioText::RadioTextToEditable(shown);
}

}  // namespace

cmcSegmentTextEditor::cmcSegmentTextEditor(const cmcCellCapsule& origin, cmcGTexBase& overlay,
                                           std::span<const uint8_t> codes, bool selectAll, int fieldLength,
                                           std::span<const uint8_t> userTable, cmcSheetModel::Answer valueLayer,
                                           cmcSheetView& paletteView, std::function<void()> close, cmcEvMan* events)
    : text_(EditableWithoutHiddenDots(codes, fieldLength)),
      fieldLength_(fieldLength),
      userTable_(userTable.begin(), userTable.end()),
      originLabel_(origin.cell ? origin.cell->label : kNoLabel),
      valueLayer_(valueLayer),
      session_(
          origin, valueLayer, [this] { return text_; }, std::move(close), events) {
  // codes_ comes from the cleaned text, not from the given codes, so hidden dots are gone from
  // both.
  codes_ = cmcRadioText::EditableToRadioText(text_);
  const int length = static_cast<int>(text_.size());
  // selectAll selects the whole text; otherwise the caret sits at the end.
  selStart_ = selectAll ? 0 : length;
  selLength_ = selectAll ? length : 0;
  cmcSheetModel::Seams seams{
      .overlay = overlay, .view = paletteView, .hooks = hooks_, .answer = [this](cmcCellCapsule& c, bool act) {
        return Answer(c, act);
      }};
  seams.grid = origin.grid;
  seams.events = events;
  palette_ = std::make_unique<cmcSheetModel>(seams, kPaletteSheet, cmcSheetDef::Model{});
}

bool cmcSegmentTextEditor::SetText(const std::string& text, int selStart, int selLength) {
  // Unchanged text is not checked again, so re-applying it with a new selection always succeeds.
  problem_ = text == text_ ? std::string() : cmcRadioText::TypedTextProblem(text, fieldLength_);
  if (!problem_.empty()) return false;
  text_ = text;
  codes_ = cmcRadioText::EditableToRadioText(text_);
  Select(selStart, selLength);
  return true;
}

void cmcSegmentTextEditor::Select(int selStart, int selLength) {
  const int length = static_cast<int>(text_.size());
  selStart_ = std::clamp(selStart, 0, length);
  // Example: with 5 characters, Select(7, 3) gives start 5 and length 0.
  selLength_ = std::clamp(selLength, 0, length - selStart_);
}

bool cmcSegmentTextEditor::Insert(uint8_t code) {
  const std::string piece = cmcRadioText::RadioTextToEditable(std::span<const uint8_t>(&code, 1));
  // The selection is replaced by the piece with the caret after it. A refused result leaves text
  // and selection unchanged.
  const std::string text = text_.substr(0, static_cast<size_t>(selStart_)) + piece +
                           text_.substr(static_cast<size_t>(selStart_ + selLength_));
  return SetText(text, selStart_ + static_cast<int>(piece.size()), 0);
}

bool cmcSegmentTextEditor::TextKey(int virtualKey) {
  if (virtualKey == cmcSheetModel::kVkReturn) {
    session_.Confirm();
    return true;
  }
  if (virtualKey == cmcSheetModel::kVkEscape) {
    session_.Cancel();
    return true;
  }
  return false;
}

bool cmcSegmentTextEditor::TakeFocusRequest() {
  const bool requested = focusRequest_;
  focusRequest_ = false;
  return requested;
}

uint8_t cmcSegmentTextEditor::Answer(cmcCellCapsule& c, bool act) {
  if (!c.cell) return 0;
  // Cells with the origin's label answer 0 without drawing or reaching the value layer.
  if (c.cell->label == originLabel_) return 0;
  if (c.cell->label != Flex0) return valueLayer_ ? valueLayer_(c, act) : 0;
  // A palette cell's index is its radio code, cut to 8 bits.
  const uint8_t code = static_cast<uint8_t>(c.cell->index);
  c.outputText.clear();
  if (!act) {
    cmcRadioText::DrawRadioText(c, std::span<const uint8_t>(&code, 1), 1, 1, 1, userTable_);
    return 0;
  }
  problem_.clear();  // only what this key does is refused or not
  const int32_t key = c.keyCode;
  if (key == C::kKeySpace || key == cmcCellCapsule::kKeyActivate) {
    Insert(code);
    // Once set, a focus request stays set until TakeFocusRequest reads and clears it.
    focusRequest_ = focusRequest_ || key == cmcCellCapsule::kKeyActivate;
  } else if (key == C::kKeyEnter) {
    session_.Confirm();
  } else if (key == C::kKeyBackspace || key == C::kKeyEscape) {
    // In the palette, Backspace and Escape only ask for focus back and edit nothing.
    focusRequest_ = true;
  } else if (key > C::kKeySpace && key < 128 && cmcRadioText::MaskOf(static_cast<uint8_t>(key), userTable_) != 0) {
    Insert(static_cast<uint8_t>(key));
    focusRequest_ = true;
  }
  return 0;
}
