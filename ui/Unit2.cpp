#include "Unit2.h"

#include "ProgramInfo.h"

Tform2::Tform2(QWidget* parent) : InfoDialog(parent) {
  ui.setupUi(this);
  ui.Label2->setText(kCopyrightNotice);
  FinishLayout(ui.OKButton, ui.Memo1);
}
