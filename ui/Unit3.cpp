/*
 * Builds a formatted help text piece by piece and opens a web page when its link label is clicked.
 * The constructor fills the labels, connects the link and runs FormCreate, which writes the text
 * through one cursor, caret_, and one running format, insertion_. SetSelFont and SetSelColor
 * change that format, and AddText and AppendLine insert with it, so the order of the calls is the
 * order and the look of the text.
 */
#include "ui/Unit3.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/fonts/FontFamilies.h"
#include "ui/ProgramInfo.h"

namespace quelvar {

Tform3::Tform3(QWidget* parent) : InfoDialog(parent) {
  ui.setupUi(this);
  ui.Label2->setText(kShownWebAddress);
  ui.Label3->setText(kCopyrightNotice);
  // The label shows kShownWebAddress, while a click opens kOpenedWebAddress; a change of the page
  // has to touch both constants.
  connect(ui.Label2, &ClickableLabel::clicked, this, &Tform3::Label1Click);
  FinishLayout(ui.OKButton, ui.RichEdit1);
  FormCreate();
  // The text is read from its beginning.
  ui.RichEdit1->moveCursor(QTextCursor::Start);
}

void Tform3::FormCreate() {
  const QColor blue(0x00, 0x00, 0xFF), red(0xFF, 0x00, 0x00), black(0x00, 0x00, 0x00);
  // This cursor is separate from the one the text field shows, and starts at the beginning of the
  // document. Qt pushes other cursors at the insertion point along with the text, which is why the
  // constructor moves the field's own cursor back to the start.
  caret_ = QTextCursor(ui.RichEdit1->document());
  // Set before any text goes in: SetSelColor leaves the family alone, so this one call gives the
  // face to all that follows.
  SetSelFont(238, QStringLiteral("Times New Roman"), 10);
  AddText(QString());
  AddText(QStringLiteral("In physics, by "));
  // A format change reaches later insertions and not text already there, so a highlighted phrase
  // takes a call before it and one back to black after it.
  SetSelColor(blue, FontStyle::Italic);
  AddText(QStringLiteral("collision "));
  SetSelColor(black, {});
  AddText(QStringLiteral("we mean a wide group of phenomena,  "));
  AddText(QStringLiteral("for example the asteroid hitting the Earth, the collisions between billiard balls, "));
  AddText(QStringLiteral("and aslo the collisions of atoms. "));
  AddText(QStringLiteral("All these events are characterized by strong mutual forces, "));
  AddText(QStringLiteral("that act for a very short time. "));
  AddText(QStringLiteral("Therefore, we may not be able to observe what happens during a brief collision. "));
  AddText(QStringLiteral("On the other hand we know that "));
  SetSelColor(blue, FontStyle::Italic);
  AddText(QStringLiteral("total momentum "));
  SetSelColor(black, {});
  AddText(QStringLiteral("and "));
  SetSelColor(blue, FontStyle::Italic);
  AddText(QStringLiteral("total energy "));
  SetSelColor(black, {});
  AddText(QStringLiteral("of the involved bodies are conserved. "));
  AddText(QStringLiteral("Thus, by applying momentum and total energy conservation principle "));
  AddText(QStringLiteral("we can analyze the situation befor and after collision."));
  // Starts the second paragraph, in the plain black format set before the last sentence.
  AppendLine(QStringLiteral("This program illustrates one dimensional collision between "));
  AddText(QStringLiteral("two balls moving along straight line (head-on collision). "));
  AddText(QStringLiteral("Using proper controls you can change  "));
  SetSelColor(red, {});
  AddText(QStringLiteral("initial velocities "));
  SetSelColor(black, {});
  AddText(QStringLiteral("of colliding balls, their "));
  SetSelColor(red, {});
  AddText(QStringLiteral("mass "));
  SetSelColor(black, {});
  AddText(QStringLiteral("and "));
  SetSelColor(red, {});
  AddText(QStringLiteral("coefficient of restitution. "));
  SetSelColor(black, {});
  AddText(QStringLiteral("The last one is an empirical parameter representing the ratio of velocities "));
  AddText(QStringLiteral("after and before an impact. A perfectly elastic collision has a coefficient "));
  AddText(QStringLiteral("of restitution equal 1, whereas for perfectly plastic, or inelastic, collision it is equal 0. "));
}

void Tform3::Label1Click() { QDesktopServices::openUrl(QUrl(kOpenedWebAddress)); }

void Tform3::SetSelColor(const QColor& colour, FontStyles styles) {
  // Clearing the foreground lets the text follow the palette. With black window text,
  // SetSelColor(black, {}) takes this branch, while blue and red are stored as fixed colours.
  if (colour == ui.RichEdit1->palette().color(QPalette::WindowText))
    insertion_.clearForeground();
  else
    insertion_.setForeground(colour);
  // All four styles are written on each call, on or off, so an empty set ends the italics of the
  // phrase before.
  insertion_.setFontWeight(styles.testFlag(FontStyle::Bold) ? QFont::Bold : QFont::Normal);
  insertion_.setFontItalic(styles.testFlag(FontStyle::Italic));
  insertion_.setFontUnderline(styles.testFlag(FontStyle::Underline));
  insertion_.setFontStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

// The size goes to the field's font and not into insertion_; inserted text carries the family
// alone and takes its size from the field.
void Tform3::SetSelFont(int /*charset*/, const QString& face, int pointSize) {
  const QString family = DesktopFamily(face);
  insertion_.setFontFamilies({family});
  QFont font = ui.RichEdit1->font();
  font.setFamilies({family});
  font.setPointSize(pointSize);
  ui.RichEdit1->setFont(font);
}

void Tform3::AddText(const QString& text) { caret_.insertText(text, insertion_); }

// Moving to the end also drops a selection, which insertBlock would otherwise replace.
void Tform3::AppendLine(const QString& text) {
  caret_.movePosition(QTextCursor::End);
  caret_.insertBlock();
  caret_.insertText(text, insertion_);
}

}  // namespace quelvar
