// SPDX-License-Identifier: GPL-3.0-or-later
// The person's note on an entry, on the sheet: under the question, in both forms, as written.
#include <gtest/gtest.h>

#include "console/console.h"
#include "export/character_tables.h"
#include "export/recording_device.h"
#include "export/sheet.h"
#include "reading/reading_facts.h"
#include "tests/casting/road.h"
#include "tests/export/html_tree.h"

namespace zorvan {
namespace {

using testing::HtmlTree;

// Builds a sheet for a journal entry with a given note and checks where that note lands in the
// HTML and in the plain text. SheetWithNote fills in a fixed consultation, so the note is the one
// thing that differs between the calls. The test renders the sheet through HtmlSheets and
// TextSheets, first with a note and then with an empty one.
ReadingSheet SheetWithNote(const std::string& note) {
  road::Scratch folder;
  RecordingDevice device;
  Console console(device, {folder.dir(), FolderKind::kGiven});
  Consultation consultation;
  consultation.kind = "Tirage";
  consultation.question = "Partir ?";
  consultation.note = note;
  consultation.entry_number = 4;
  consultation.program = "LUMERA1";
  // The result is dereferenced unchecked, so this text must parse.
  consultation.record = *ParseRecordText(R"("I10O01","010101","110001",0,0,2,0,0)");
  CharacterTables characters(folder.dir());
  return MakeSheet(consultation, GatherReadingFacts(console, consultation.record), characters);
}

TEST(SheetNote, StandsUnderTheQuestionInBothForms) {
  // The angle brackets and the ampersand must come out escaped: a bare <rien> would be parsed as a
  // tag and vanish from the text compared below.
  const std::string note = "Écrit le soir même : <rien> ne presse & l'été « attendra ».";
  const SheetDocument document{{SheetWithNote(note)}, false};
  const HtmlTree tree(HtmlSheets(document));
  const auto notes = HtmlTree::ByClass(tree.root(), "note", "p");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(HtmlTree::Text(notes[0]), note);
  const GumboNode* before = nullptr;
  const GumboVector& siblings = notes[0]->parent->v.element.children;
  // Stops at the note and remembers the last element before it, passing over white space between
  // the tags.
  for (unsigned i = 0; i < siblings.length && siblings.data[i] != notes[0]; ++i) {
    const auto* node = static_cast<const GumboNode*>(siblings.data[i]);
    if (node->type == GUMBO_NODE_ELEMENT) before = node;
  }
  // Has to be fatal, as HasClass reads through the pointer.
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(HtmlTree::HasClass(before, "question")) << "right under the question";

  const std::string text = TextSheets(document);
  EXPECT_TRUE(text.starts_with("Partir ?\n========\n  | " + note + "\n")) << text.substr(0, 200);

  const std::string without = TextSheets({{SheetWithNote("")}, false});
  EXPECT_TRUE(without.starts_with("Partir ?\n========\nTirage n° 4 du carnet\n"));
  // The temporary tree lives to the end of the full expression, long enough for the search through
  // its root.
  EXPECT_TRUE(
      HtmlTree::ByClass(HtmlTree(HtmlSheets({{SheetWithNote("")}, false})).root(), "note").empty());
}

}  // namespace
}  // namespace zorvan
