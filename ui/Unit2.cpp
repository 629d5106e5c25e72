#include "ui/Unit2.h"

#include "ui/ProgramInfo.h"

namespace quelvar {

Tform2::Tform2(QWidget* parent) : InfoDialog(parent) {
  ui.setupUi(this);
  ui.Label2->setText(kCopyrightNotice);
  FinishLayout(ui.OKButton, ui.Memo1);
}

}  // namespace quelvar
