/*
 * Resets or copies a cell request capsule. Reset copies from a default-constructed capsule, and
 * CopyFrom assigns the listed fields one by one.
 */
#include "cell/cmcCellCapsule.h"

void cmcCellCapsule::Reset() {
  // Built once, on the first call; copying from it returns each field that CopyFrom assigns to its
  // default value.
  static const cmcCellCapsule cleared;
  CopyFrom(cleared);
}

void cmcCellCapsule::CopyFrom(const cmcCellCapsule& s) {
  // Copying a capsule onto itself returns at once.
  if (&s == this) return;
  parent = s.parent;
  owner = s.owner;
  grid = s.grid;
  cell = s.cell;
  canvas = s.canvas;
  imageList = s.imageList;
  rect = s.rect;
  selStart = s.selStart;
  selLength = s.selLength;
  keyCode = s.keyCode;
  commandArgument = s.commandArgument;
  inputText = s.inputText;
  outputText = s.outputText;
  refusal = s.refusal;
  limitedSide = s.limitedSide;
  limitedReason = s.limitedReason;
  typedRead = s.typedRead;
  state = s.state;
  markPosition = s.markPosition;
  inputKind = s.inputKind;
  jump = s.jump;
  repeatKey = s.repeatKey;
  sheet = s.sheet;
  multiSelection = s.multiSelection;
  rangeLow = s.rangeLow;
  rangeHigh = s.rangeHigh;
  repaint = s.repaint;
  repaintContext = s.repaintContext;
  reopenEditor = s.reopenEditor;
  reopenEditorContext = s.reopenEditorContext;
}
