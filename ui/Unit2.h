#pragma once

#include "ui/InfoDialog.h"
#include "ui_Unit2.h"

namespace quelvar {

// The About window: the program's title, its licence notice and its
// copyright notice. A new one is made for each showing.
class Tform2 : public InfoDialog {
  Q_OBJECT

 public:
  explicit Tform2(QWidget* parent = nullptr);

 private:
  Ui::Tform2 ui;
};

}  // namespace quelvar
