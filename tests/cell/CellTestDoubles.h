/*
 * Test doubles that turn each drawing or editor call into a plain struct appended to a public
 * vector, so a suite can run a cell's code and then compare what was recorded. The canvas reports
 * whatever fontColour and textHeight the suite sets. The grid logs each password request and
 * answers it with passwordAnswer, which is empty until the suite sets it, and drops chooser
 * requests without recording them.
 */
#pragma once
// A canvas that records the polygons drawn on it and a grid that records the
// editors opened on it, answering the password dialog from a script.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cell/cmcCellCanvas.h"
#include "cell/cmcCellGrid.h"

class RecordingCanvas : public cmcCellCanvas {
 public:
  struct Polygon {
    std::vector<cmcCanvasPoint> points;
    uint32_t colour;
  };
  uint32_t fontColour = 0x00123456;
  int textHeight = 0;  // unknown
  std::vector<Polygon> polygons;

  uint32_t FontColour() const override { return fontColour; }
  int TextHeight() const override { return textHeight; }
  void FillPolygon(std::span<const cmcCanvasPoint> points, uint32_t colour) override {
    // The points are copied out of the span, so the record outlives the caller's buffer.
    polygons.push_back({{points.begin(), points.end()}, colour});
  }
};

class RecordingGrid : public cmcCellGrid {
 public:
  struct SegmentText {
    std::vector<uint8_t> codes;
    bool selectAll;
    int fieldLength;
    std::vector<uint8_t> userTable;
  };
  struct CharacterEditor {
    int keyLabel;
    uint16_t mask;
  };
  struct FlagEditor {
    uint32_t pattern;
    int first;
    int last;
    int headerStyle;
    std::string sheetKey;
  };
  std::vector<SegmentText> segmentTexts;
  std::vector<CharacterEditor> characterEditors;
  std::vector<FlagEditor> flagEditors;
  std::vector<std::string> passwordPrompts;  // the current password each dialog opened with
  std::optional<std::string> passwordAnswer;

  void OpenChooser(cmcCellCapsule&, const std::string&, int, int, const std::string&) override {}
  void OpenSegmentText(cmcCellCapsule&, std::span<const uint8_t> codes, bool selectAll, int fieldLength,
                       std::span<const uint8_t> userTable) override {
    // Both spans are copied into vectors for the same reason.
    segmentTexts.push_back(
        {{codes.begin(), codes.end()}, selectAll, fieldLength, {userTable.begin(), userTable.end()}});
  }
  void OpenCharacterEditor(cmcCellCapsule&, int keyLabel, uint16_t mask) override {
    characterEditors.push_back({keyLabel, mask});
  }
  void OpenFlagEditor(cmcCellCapsule&, uint32_t pattern, int first, int last, int headerStyle,
                      const std::string& sheetKey) override {
    flagEditors.push_back({pattern, first, last, headerStyle, sheetKey});
  }
  std::optional<std::string> AskReadWritePassword(const std::string& current) override {
    passwordPrompts.push_back(current);
    // The same answer is returned for every dialog until the suite changes it; each call still
    // logs the password it was given.
    return passwordAnswer;
  }
};
