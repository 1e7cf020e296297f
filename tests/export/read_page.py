#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a written-out reading with html5lib, the HTML parser of the standard, and prints what
# the tests check as JSON: the parse errors, the title, the heading's paragraphs, each screen
# section with its text and its images, the book's pages.
import base64
import json
import struct
import sys

import html5lib


def text_of(node):
    return "".join(node.itertext())


def image_facts(src):
    facts = {"src_kind": src.split(",", 1)[0]}
    if src.startswith("data:image/png;base64,"):
        data = base64.b64decode(src.split(",", 1)[1], validate=True)
        facts["png"] = data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
        if facts["png"]:
            facts["width"], facts["height"] = struct.unpack(">II", data[16:24])
    return facts


def main():
    with open(sys.argv[1], "rb") as page:
        parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"),
                                     namespaceHTMLElements=False)
        root = parser.parse(page)
    sections = []
    for section in root.iter("section"):
        classes = section.get("class", "").split()
        if "screen" not in classes:
            continue
        sections.append({
            "kind": "graphics" if "graphics" in classes else "text",
            "text": text_of(section) + "".join(
                "\n" + img.get("alt", "") for img in section.iter("img")),
            "visible": text_of(section),
            "images": [image_facts(img.get("src", "")) for img in section.iter("img")],
            "glyphs": [text_of(span) for span in section.iter("span")
                       if "glyph" in span.get("class", "").split()],
        })
    pages = []
    for article in root.iter("article"):
        if "book-page" not in article.get("class", "").split():
            continue
        heading = article.find("h3")
        pages.append({"heading": text_of(heading) if heading is not None else "",
                      "text": text_of(article)})
    header = root.find(".//header")
    outside = [el.tag + " " + (el.get("src") or el.get("href") or "")
               for el in root.iter() if el.tag in ("script", "link", "iframe")
               or (el.tag == "img" and not el.get("src", "").startswith("data:"))]
    print(json.dumps({
        "errors": [str(error[1]) for error in parser.errors],
        "title": text_of(root.find(".//title")),
        "heading": [text_of(p) for p in header.iter("p")] if header is not None else [],
        "screens": sections,
        "pages": pages,
        "outside": outside,
    }, ensure_ascii=False))


main()
