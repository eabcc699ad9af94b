/*
 * Helpers shared by the value codecs: they set the output text and its selection, return the
 * editor result codes, and mark typed input as read, refused or limited.
 */
#include "cell/cmcCodecCommon.h"

#include "cell/cmcCellCapsule.h"
#include "overlay/cmcTextUtil.h"

void cmcCodecCommon::ShowText(cmcCellCapsule& request, std::string_view text) {
  request.outputText = text;
  request.selStart = 0;
  request.selLength = static_cast<int32_t>(request.outputText.size());
}

bool cmcCodecCommon::IsInteractiveKey(const cmcCellCapsule& request) {
  return request.grid != nullptr && request.inputKind == cmcCellCapsule::kInputKey;
}

uint8_t cmcCodecCommon::OpenEditorOnText(cmcCellCapsule& request) {
  request.selStart = 0;
  request.selLength = static_cast<int32_t>(request.outputText.size());
  return kResultEditor;
}

uint8_t cmcCodecCommon::OpenEditorOnTrimmedText(cmcCellCapsule& request) {
  request.outputText = cmcTrim(request.outputText);
  return OpenEditorOnText(request);
}

uint8_t cmcCodecCommon::OpenEditorOnKey(cmcCellCapsule& request) {
  // Example: keyCode '7' shows "7" with the caret at 1 and nothing selected, so typing continues
  // after it.
  request.outputText.assign(1, static_cast<char>(request.keyCode));
  request.selStart = 1;
  request.selLength = 0;
  return kResultEditor;
}

bool cmcCodecCommon::ReadsTyped(cmcCellCapsule& request) {
  if (request.inputKind != cmcCellCapsule::kInputText) return false;
  // The mark is set by the check itself, so any codec that asks for typed text counts as having
  // read it.
  request.typedRead = true;
  return true;
}

void cmcCodecCommon::Refuse(cmcCellCapsule& request, std::string reason) {
  // Refuse and Limit ask through ReadsTyped, so they also mark the text as read, and they do
  // nothing for other input kinds.
  if (ReadsTyped(request)) request.refusal = std::move(reason);
}

void cmcCodecCommon::Limit(cmcCellCapsule& request, bool above, std::string reason) {
  if (!ReadsTyped(request)) return;
  request.limitedSide = above ? 1 : -1;
  request.limitedReason = std::move(reason);
}

std::string cmcCodecCommon::RefusalMessage(const std::string& typed, const std::string& reason) {
  std::string message = "input '" + typed + "' refused";
  // An empty reason leaves the bare "input 'x' refused".
  if (!reason.empty()) message += ": " + reason;
  return message;
}
