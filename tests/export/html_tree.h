// SPDX-License-Identifier: GPL-3.0-or-later
// A written-out page parsed by gumbo, the HTML5 parsing algorithm in C: its elements found by
// tag and class, and their text as a reader sees it.
#pragma once

#include <gumbo.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zorvan::testing {

// Parses a page once, at construction, and answers questions about the resulting tree. The
// searches are static and start from a node: ByClass and ByTag hand a predicate to Find, which
// runs the recursive Walk, while Text runs Gather and then tidies the blanks. A caller begins at
// root() and narrows the search by passing a found node back in. Nodes are bare pointers into the
// tree, so they must not be used once the HtmlTree is gone.
class HtmlTree {
 public:
  explicit HtmlTree(const std::string& html)
      : html_(html),
        output_(gumbo_parse_with_options(&kGumboDefaultOptions, html_.data(), html_.size()),
                [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); }) {}

  const GumboNode* root() const { return output_->root; }
  std::size_t errors() const { return output_->errors.length; }

  // Gives an empty string both for a node that is no element and for an absent attribute, so a
  // caller cannot tell absent from empty.
  static std::string Attribute(const GumboNode* node, const char* name) {
    if (node->type != GUMBO_NODE_ELEMENT) return "";
    const GumboAttribute* attribute = gumbo_get_attribute(&node->v.element.attributes, name);
    return attribute != nullptr ? attribute->value : "";
  }
  static bool HasClass(const GumboNode* node, const std::string& name) {
    // Splitting at white space compares whole class names: in "sheet-title main", "main" matches
    // and "sheet" does not.
    std::istringstream classes(Attribute(node, "class"));
    for (std::string word; classes >> word;) {
      if (word == name) return true;
    }
    return false;
  }
  static std::string Tag(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT ? gumbo_normalized_tagname(node->v.element.tag) : "";
  }

  // Every element under node (node included) for which keep holds, in document order.
  static std::vector<const GumboNode*> Find(const GumboNode* node,
                                            const std::function<bool(const GumboNode*)>& keep) {
    std::vector<const GumboNode*> found;
    Walk(node, keep, found);
    return found;
  }
  static std::vector<const GumboNode*> ByClass(const GumboNode* node, const std::string& name,
                                               const std::string& tag = "") {
    return Find(node, [&](const GumboNode* n) {
      // An empty tag lets elements of any tag through.
      return HasClass(n, name) && (tag.empty() || Tag(n) == tag);
    });
  }
  static std::vector<const GumboNode*> ByTag(const GumboNode* node, const std::string& tag) {
    return Find(node, [&](const GumboNode* n) { return Tag(n) == tag; });
  }

  // The text of the node and all under it, runs of white space (not the non-breaking space)
  // made one blank, trimmed; nothing of a style or script element.
  static std::string Text(const GumboNode* node) {
    std::string raw;
    Gather(node, raw);
    std::string text;
    for (const char c : raw) {
      // The test is made byte by byte. The UTF-8 bytes of a non-breaking space are none of these
      // four, so it is kept.
      const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
      if (blank) {
        // Skipping a blank at the start or after another blank turns "  a \n b" into "a b".
        if (!text.empty() && text.back() != ' ') text += ' ';
      } else {
        text += c;
      }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

 private:
  static void Walk(const GumboNode* node, const std::function<bool(const GumboNode*)>& keep,
                   std::vector<const GumboNode*>& found) {
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) return;
    // The node is kept before its children are visited, which is what gives document order.
    if (node->type == GUMBO_NODE_ELEMENT && keep(node)) found.push_back(node);
    const GumboVector& children =
        node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
    for (unsigned i = 0; i < children.length; ++i) {
      Walk(static_cast<const GumboNode*>(children.data[i]), keep, found);
    }
  }
  // Pieces are joined with nothing between them: two paragraphs "a" and "b" with no white space
  // between their tags give "ab".
  static void Gather(const GumboNode* node, std::string& text) {
    switch (node->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        text += node->v.text.text;
        return;
      case GUMBO_NODE_ELEMENT: {
        const GumboTag tag = node->v.element.tag;
        if (tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_SCRIPT) return;
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
          Gather(static_cast<const GumboNode*>(children.data[i]), text);
        }
        return;
      }
      default:
        return;
    }
  }

  // Declared before output_ so that it is filled first and destroyed last: gumbo's tree points
  // into the text it parsed.
  std::string html_;
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output_;
};

}  // namespace zorvan::testing
