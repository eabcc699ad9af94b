/*
 * Checks cmcOutline, which turns the body section of an overlay into items carrying a level, a
 * parent index, a body line, a cell and a name. Section wraps a body in a basic-cell section and
 * the closing marker, since for the name "N" the outline reads both N_BasicCell and N_Body. The
 * indented form takes nesting from the characters before '+', while the flat form takes each line
 * whole. Shape prints the items so that whole outlines compare as lists of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcOutline.h"
#include "overlay/cmcGTex.h"

namespace {

using Lines = std::vector<std::string>;

struct Section {
  // The default basic cell sets ImageIndex 3, which items keep unless their own cell sets one.
  explicit Section(const Lines& body, const std::string& basic = "{(%CT_Null.CL_Null)(ImageIndex=3)}") {
    lines = {"#N_BasicCell", basic, "#N_Body"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"#", "#End_Of_Ovl"});
    store.SetLines(lines);
  }
  Lines lines;
  cmcGTex store;
};

// Each item as its level in blanks, its caption and its parent's caption in brackets.
Lines Shape(const cmcOutline& outline) {
  Lines out;
  for (const auto& item : outline.Items()) {
    // A negative parent marks a top-level item; otherwise it indexes Items().
    std::string parent =
        item.parent < 0 ? "" : " <" + outline.Items()[static_cast<size_t>(item.parent)].cell.CellText() + ">";
    out.push_back(std::string(static_cast<size_t>(item.level), ' ') + item.cell.CellText() + parent);
  }
  return out;
}

TEST(Outline, IndentationMakesRunsOfSubItems) {
  struct Case {
    const char* name;
    Lines body;
    Lines shape;
  };
  // Level is the nesting depth, not the character count. In the third case c has one leading
  // character, fewer than b's two but more than a's none, so it joins a's run at level 1. The
  // first line's depth is the floor: anything shallower, like "+c" after " +a", ends the body.
  const Case cases[] = {
      {"a deeper second line makes a submenu of the first", {"+a", " +b", "+c"}, {"a", " b <a>", "c"}},
      {"indentation counts characters, whatever they are", {"x+a", "xyz+b", "\t\t+c"}, {"a", " b <a>", " c <a>"}},
      {"a line less deep than its run ends it, the outer run goes on",
       {"+a", "  +b", " +c", "+d"},
       {"a", " b <a>", " c <a>", "d"}},
      {"three levels", {"+a", " +b", "  +c", " +d", "+e"}, {"a", " b <a>", "  c <b>", " d <a>", "e"}},
      {"a line less deep than the first ends the body", {" +a", " +b", "+c", "+d"}, {"a", "b"}},
      {"the body ends at the first line beginning with #", {"+a", "#", "+b"}, {"a"}},
      {"an empty body", {}, {}},
  };
  for (const auto& c : cases) {
    Section s(c.body);
    const cmcOutline outline(s.store, "N");
    EXPECT_EQ(Shape(outline), c.shape) << c.name;
  }
}

TEST(Outline, FlatBodiesTakeEveryLineWhole) {
  // A tool bar hint may hold "+": a flat body never reads it as indentation.
  Section s({"{(%CL_Menu_File_New)(ImageIndex=0)}New (Ctrl+N)", "-", " +x"});
  const cmcOutline outline(s.store, "N", cmcOutline::Form::kFlat);
  // The leading blank of " +x" is dropped but its '+' stays, and every item is top-level, as
  // Children(-1) shows.
  EXPECT_EQ(Shape(outline), (Lines{"New (Ctrl+N)", "-", "+x"}));
  EXPECT_EQ(outline.Items()[0].cell.label, static_cast<uint32_t>(CL_Menu_File_New));
  EXPECT_EQ(outline.Children(-1), (std::vector<int>{0, 1, 2}));
}

TEST(Outline, ItemsTakeTheBasicCellsSettings) {
  // A tab separates the caption from the cell settings that follow it.
  Section s({"+a\t{(%CL_Menu_File_Open:Ctrl+O)}", " +b\t{(ImageIndex=5)}"});
  const cmcOutline outline(s.store, "N");
  ASSERT_EQ(outline.Items().size(), 2u);
  const auto& a = outline.Items()[0];
  EXPECT_EQ(a.cell.base, &outline.BasicCell());
  EXPECT_EQ(a.cell.label, static_cast<uint32_t>(CL_Menu_File_Open));
  EXPECT_EQ(a.cell.argument, "Ctrl+O");
  EXPECT_EQ(a.cell.imageIndex, 3) << "from the basic cell";
  EXPECT_EQ(outline.Items()[1].cell.imageIndex, 5);
  // line counts body lines from 0.
  EXPECT_EQ(outline.Items()[1].line, 1);
  EXPECT_EQ(outline.Children(0), (std::vector<int>{1}));
}

TEST(Outline, EveryItemIsNamedByItsLabelInEveryLanguage) {
  struct Case {
    const char* name;
    Lines body;
    cmcOutline::Form form;
    Lines names;
  };
  // Items with a command are named by their label, with [index] added when several items share
  // that label. A heading, a separator or a CT_Null.CL_Null cell gets the section name with its
  // body line in brackets.
  const Case cases[] = {
      {"a command is its label, whatever its caption",
       {"+&Datei laden\t{(%CL_Menu_File_Open:Ctrl+O)}"},
       cmcOutline::Form::kIndented,
       {"CL_Menu_File_Open"}},
      {"a label that several items carry adds the index",
       {"+COM 1\t{(%CL_Menu_Port_Com[1])}", "+COM 2\t{(%CL_Menu_Port_Com[2])}", "+Other\t{(%CL_Menu_Port_Usb)}"},
       cmcOutline::Form::kIndented,
       {"CL_Menu_Port_Com[1]", "CL_Menu_Port_Com[2]", "CL_Menu_Port_Usb"}},
      {"a heading and a separator carry no command: the section and the body line",
       {"+&File", " +&New\t{(%CL_Menu_File_New)}", " +-", "+&Edit\t{(%CL_Menu_Edit_Top)}"},
       cmcOutline::Form::kIndented,
       {"N[0]", "CL_Menu_File_New", "N[2]", "CL_Menu_Edit_Top"}},
      {"a popup item with a category of its own",
       {"+&Copy\t{(%CT_PopupMenu.CL_PMenu_Copy:Ctrl+C)}", "+-\t{(%CT_Null.CL_Null)}"},
       cmcOutline::Form::kIndented,
       {"CL_PMenu_Copy", "N[1]"}},
      {"tool bar buttons follow the same rule",
       {"{(%CL_Menu_Port_Com[3])(ImageIndex=5)}Use port COM 3", "-", "{(%CL_Menu_Port_Com[4])}COM 4"},
       cmcOutline::Form::kFlat,
       {"CL_Menu_Port_Com[3]", "N[1]", "CL_Menu_Port_Com[4]"}},
  };
  for (const auto& c : cases) {
    Section s(c.body);
    const cmcOutline outline(s.store, "N", c.form);
    Lines names;
    for (const auto& item : outline.Items()) names.push_back(item.name);
    EXPECT_EQ(names, c.names) << c.name;
  }
}

}  // namespace
