#pragma once

#include <QTextCharFormat>
#include <QTextCursor>

#include "ui/InfoDialog.h"
#include "ui_Unit3.h"

namespace quelvar {

// The Contents window: the physics behind the program in formatted text,
// and a link to a page about the coefficient of restitution. A new one is
// made for each showing.
class Tform3 : public InfoDialog {
  Q_OBJECT

 public:
  enum class FontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
  Q_DECLARE_FLAGS(FontStyles, FontStyle)

  explicit Tform3(QWidget* parent = nullptr);

 private:
  void FormCreate();
  void Label1Click();

  // The colour and style of the text inserted next; the window-text colour
  // stands for the text's automatic colour.
  void SetSelColor(const QColor& colour, FontStyles styles);
  // The face of the text inserted next, and the size in points of the whole
  // text field's font. `charset` is a Windows character set number; the
  // text is Unicode, so it changes nothing.
  void SetSelFont(int charset, const QString& face, int pointSize);
  // Replaces the selection with `text` in the insertion format; with no
  // selection, inserts it at the caret, which then stands after it.
  void AddText(const QString& text);
  // A line break after the whole text, then `text`; the caret ends after it.
  void AppendLine(const QString& text);

  Ui::Tform3 ui;
  QTextCursor caret_;
  QTextCharFormat insertion_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Tform3::FontStyles)

}  // namespace quelvar
