#!/usr/bin/env python3
"""Puts quelvar.html together: one file that opens from disk and asks for
nothing outside itself.

The template's placeholders are filled in:
  {{CSP}}     the Content-Security-Policy: no network at all; the page's one
              style sheet and its scripts allowed by their SHA-256 hashes;
              images and fonts only from data: URLs in the page
  {{ICON}}    the window icon, a PNG as a data: URL
  {{BANNER}}  the banner picture, a JPEG as a data: URL
  {{STYLE}}   the @font-face rules and the page's styles
  {{SCRIPT}}  the emscripten runtime, the module as base64, the page's scripts

Fonts are subset to the characters they show, with no layout features (the
page sets its text unkerned and unshaped, as the desktop does), and renamed:
the Liberation fonts' licence reserves their name for unmodified versions.
Their licences are in web/fonts/. The regular sans serif face keeps every
character of the page's own files; the bold face those of the template's
elements of class "bold" or "caption", the title face those of class
"ms-title", and the serif faces those of the script that holds the Contents
text. Fewer glyphs make a smaller page that the browser reads faster.
"""

import argparse
import base64
import hashlib
import html.parser
import io
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# (option, CSS family, weight, style, new family name, licence file, what it
# shows: all of the page, the text of the template's elements of these
# classes, or the script that holds the Contents text)
FONTS = [
    ("sans", "qv-sans", "normal", "normal", "Quelvar Sans", "LICENSE-Liberation.txt", "page"),
    ("sans_bold", "qv-sans", "bold", "normal", "Quelvar Sans", "LICENSE-Liberation.txt", ("bold", "caption")),
    ("serif", "qv-serif", "normal", "normal", "Quelvar Serif", "LICENSE-Liberation.txt", "contents"),
    ("serif_italic", "qv-serif", "normal", "italic", "Quelvar Serif", "LICENSE-Liberation.txt", "contents"),
    ("title_bold", "qv-title", "bold", "normal", "Quelvar Title", "LICENSE-DejaVu.txt", ("ms-title",)),
]
CONTENTS_SCRIPT = "info-dialogs.js"


class ClassText(html.parser.HTMLParser):
    """The text inside elements that have one of the given classes."""

    def __init__(self, classes):
        super().__init__()
        self.classes = set(classes)
        self.open = []  # for each open element, whether it has one of them
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag in ("meta", "link", "img", "input", "br"):
            return
        names = set((dict(attrs).get("class") or "").split())
        self.open.append(bool(names & self.classes))

    def handle_endtag(self, tag):
        if tag in ("meta", "link", "img", "input", "br"):
            return
        if self.open:
            self.open.pop()

    def handle_data(self, data):
        if any(self.open):
            self.text.append(data)


def text_of_classes(template, classes):
    parser = ClassText(classes)
    parser.feed(template)
    return "".join(parser.text)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def data_url(mime, data):
    return "data:%s;base64,%s" % (mime, base64.b64encode(data).decode("ascii"))


def rename(font, family, weight, style):
    """Gives the subset a name of its own; copyright, trademark and licence
    records stay as they are."""
    sub = {("bold", "normal"): "Bold", ("normal", "italic"): "Italic"}.get((weight, style), "Regular")
    full = family if sub == "Regular" else "%s %s" % (family, sub)
    names = {
        1: family,
        2: sub,
        3: "%s %s" % (full, "subset"),
        4: full,
        6: full.replace(" ", "") if sub == "Regular" else "%s-%s" % (family.replace(" ", ""), sub),
        16: family,
        17: sub,
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names or record.nameID in (18, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)


def subset_font(path, characters, family, weight, style):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = [0x409, 0]
    options.notdef_outline = True
    options.hinting = False
    options.drop_tables += ["DSIG", "FFTM", "GDEF", "GPOS", "GSUB", "kern"]
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font, family, weight, style)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def shown_characters(texts):
    """Every character of `texts` other than the control characters, and
    the no-break space: whatever a face shows is among them."""
    chars = set()
    for text in texts:
        chars.update(c for c in text if c >= " " and c != "\x7f")
    chars.add("\u00a0")
    return "".join(sorted(chars))


def font_faces(args, template, scripts):
    rules = []
    for option, css_family, weight, style, family, licence, shows in FONTS:
        if shows == "page":
            texts = [template] + list(scripts.values())
        elif shows == "contents":
            texts = [scripts[CONTENTS_SCRIPT]]
        else:
            texts = [text_of_classes(template, shows)]
        data = subset_font(getattr(args, option), shown_characters(texts), family, weight, style)
        rules.append(
            "/* %s: a subset of %s; licence: web/fonts/%s */\n"
            "@font-face{font-family:%s;font-weight:%s;font-style:%s;"
            "src:url(%s) format('woff2')}"
            % (family, getattr(args, option).rsplit("/", 1)[-1], licence, css_family, weight, style,
               data_url("font/woff2", data)))
    return "\n".join(rules)


def csp_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def inline_elements(html, tag):
    return re.findall(r"<%s(?:\s[^>]*)?>(.*?)</%s>" % (tag, tag), html, flags=re.S)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--styles", required=True)
    parser.add_argument("--runtime", required=True, help="emscripten's script that loads the module")
    parser.add_argument("--module", required=True, help="the WebAssembly module")
    parser.add_argument("--scripts", nargs="+", required=True)
    for option, *_ in FONTS:
        parser.add_argument("--" + option.replace("_", "-"), required=True)
    parser.add_argument("--banner", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    template = read_text(args.template)
    styles = read_text(args.styles)
    scripts = {p.rsplit("/", 1)[-1]: read_text(p) for p in args.scripts}
    if CONTENTS_SCRIPT not in scripts:
        sys.exit("make_page.py: no script %s, whose text the serif fonts are for" % CONTENTS_SCRIPT)

    style = font_faces(args, template, scripts) + "\n" + styles
    module = base64.b64encode(read_bytes(args.module)).decode("ascii")
    # One function around it all: nothing but what the page sets on window
    # itself is seen from outside.
    script = "\n".join(
        ["(() => {", read_text(args.runtime),
         "const quelvarModuleBase64 = '%s';" % module] + list(scripts.values()) + ["})();"])

    page = (template
            .replace("{{ICON}}", data_url("image/png", read_bytes(args.icon)))
            .replace("{{BANNER}}", data_url("image/jpeg", read_bytes(args.banner)))
            .replace("{{STYLE}}", style)
            .replace("{{SCRIPT}}", script))
    left = [p for p in re.findall(r"\{\{[A-Z]+\}\}", template) if p not in ("{{CSP}}", "{{ICON}}", "{{BANNER}}", "{{STYLE}}", "{{SCRIPT}}")]
    if left:
        sys.exit("make_page.py: the template has placeholders it does not know: %s" % left)

    script_hashes = " ".join(csp_hash(s) for s in inline_elements(page, "script"))
    style_hashes = " ".join(csp_hash(s) for s in inline_elements(page, "style"))
    csp = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
           "img-src data:; font-src data:; connect-src 'none'; media-src 'none'; object-src 'none'; "
           "frame-src 'none'; worker-src 'none'; manifest-src 'none'; base-uri 'none'; form-action 'none'"
           % (script_hashes, style_hashes))
    page = page.replace("{{CSP}}", csp)

    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
