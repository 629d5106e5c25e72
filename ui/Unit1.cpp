#include "ui/Unit1.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "ui/Fonts.h"
#include "ui/ScreenCentring.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/widgets/ShapeCircle.h"

namespace quelvar {

namespace {

const QString kStatusAtStart = QStringLiteral("Set parameters and click \"Start\"");
const QString kStatusAfterRestart = QStringLiteral("Ustaw parametry i nasiśnij \"Start\"");
const QString kStatusRunning = QStringLiteral("Aby zmienić parametry najpierw \"Wyczyść\" wykres");

// A ball's colour key: a disc in the ball's colour, which assistive
// technology names.
void ShowColourKey(ShapeCircle* key, int ball, Rgb colour, const char* colourName) {
  const QColor shown(colour.r, colour.g, colour.b);
  key->setBrushColor(shown);
  key->setPenColor(shown);
  key->setAccessibleName(
      QStringLiteral("Colour of ball %1: %2").arg(ball).arg(QLatin1String(colourName)));
}

// "red" as "Red", to begin a sentence.
QString Capitalised(const char* word) {
  QString text = QString::fromLatin1(word);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  ui.setupUi(this);
  ApplyDesignFonts(this);
  // Title bar with the system menu, minimise and close; no maximise, and the
  // size is fixed by the client area below the menu bar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  for (QLabel* label : findChildren<QLabel*>())
    if (label->property("autoSize").toBool()) label->adjustSize();
  ui.cbox1->setFocus();

  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer1.setInterval(kTimerPeriodMs);
  Timer1.setTimerType(Qt::PreciseTimer);
  decimalSeparator_ = QLocale().decimalPoint().toStdString();

  // A track bar's handler runs on every user action on it (keys, a click on
  // the groove, each step of a drag, the wheel), also one that leaves the
  // position where it was, and never for positions set by the program.
  // Keys follow the desktop's convention: Right, Up and Page Up increase.
  const auto connectTrackBar = [this](QSlider* trackBar, void (TForm1::*handler)()) {
    connect(trackBar, &QAbstractSlider::actionTriggered, this, [this, handler](int action) {
      if (action != QAbstractSlider::SliderNoAction) (this->*handler)();
    });
  };
  connectTrackBar(ui.suwakv1, &TForm1::suwakv1Change);
  connectTrackBar(ui.suwakv2, &TForm1::suwakv2Change);
  connectTrackBar(ui.suwakm1, &TForm1::suwakm1Change);
  connectTrackBar(ui.suwakm2, &TForm1::suwakm2Change);
  // Typing changes the edit text and then completes it; the handler runs
  // once the completion is in place. Picks from the list and arrow keys
  // come as activations.
  connect(ui.cbox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::cbox1Change,
          Qt::QueuedConnection);
  connect(ui.cbox1, &QComboBox::activated, this, &TForm1::cbox1Change);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(ui.Start1, &QAction::triggered, this, &TForm1::Start1Click);
  connect(ui.Stop11, &QAction::triggered, this, &TForm1::Stop11Click);
  connect(ui.Wyczysc1, &QAction::triggered, this, &TForm1::Wyczysc1Click);
  connect(ui.Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
  connect(ui.Opisprogramu1, &QAction::triggered, this, &TForm1::Opisprogramu1Click);
  connect(ui.Oprogramie1, &QAction::triggered, this, &TForm1::Oprogramie1Click);

  FormCreate();
}

TForm1::~TForm1() {
  // QWidget destroys the controls after this part of the window is gone,
  // and an editable combo box that loses the focus then still signals its
  // handler. Nothing may reach the handlers from here on.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TForm1::FormCreate() {
  adjustSize();
  new ScreenCentring(this);
  show();
  ShowColourKey(ui.Shape1, 1, kBall1Colour, kBall1ColourName);
  ShowColourKey(ui.Shape2, 2, kBall2Colour, kBall2ColourName);
  ShowText(ui.StaticText1, ui.StaticText1->text());
  ShowPosition(ui.Label2, ui.suwakv1->value());
  ShowPosition(ui.Label4, ui.suwakv2->value());
  ShowPosition(ui.Label6, ui.suwakm1->value());
  ShowPosition(ui.Label8, ui.suwakm2->value());
  quelvar::InitState(state_, ui.suwakv1->value(), ui.suwakv2->value(), ui.suwakm1->value(),
                     ui.suwakm2->value());
  rysunek();
}

void TForm1::rysunek() {
  PixelCanvas picture;
  ComposeFrame(state_, picture, decimalSeparator_);
  ui.wykres1->Draw(picture);
  DescribeFrame();
}

void TForm1::DescribeFrame() {
  const auto units = [this](double v) {
    return QString::fromStdString(VelocityInUnits(v, state_.scale, decimalSeparator_));
  };
  const QString description =
      QStringLiteral("%1 ball 1 moves at %2 and %3 ball 2 at %4 velocity units; "
                     "positive is to the right")
          .arg(Capitalised(kBall1ColourName), units(state_.v1), QLatin1String(kBall2ColourName),
               units(state_.v2));
  if (ui.wykres1->accessibleDescription() != description)
    ui.wykres1->setAccessibleDescription(description);
}

void TForm1::suwakv1Change() {
  quelvar::SetVelocity1(state_, ui.suwakv1->sliderPosition());
  ShowPosition(ui.Label2, ui.suwakv1->sliderPosition());
  rysunek();
}

void TForm1::suwakv2Change() {
  quelvar::SetVelocity2(state_, ui.suwakv2->sliderPosition());
  ShowPosition(ui.Label4, ui.suwakv2->sliderPosition());
  rysunek();
}

void TForm1::suwakm1Change() {
  quelvar::SetMass1(state_, ui.suwakm1->sliderPosition());
  ShowPosition(ui.Label6, ui.suwakm1->sliderPosition());
  rysunek();
}

void TForm1::suwakm2Change() {
  quelvar::SetMass2(state_, ui.suwakm2->sliderPosition());
  ShowPosition(ui.Label8, ui.suwakm2->sliderPosition());
  rysunek();
}

void TForm1::cbox1Change() {
  // Text that names an item selects it, so that Up and Down step from there;
  // the edit text, the item's already, and its selection stay as they are.
  const int item = SelectedRestitutionItem();
  if (item >= 0 && item != ui.cbox1->currentIndex()) ui.cbox1->setCurrentIndex(item);
  quelvar::SetRestitution(state_, item);
}

void TForm1::Timer1Timer() { rysunek(); }

void TForm1::Start1Click() {
  if (!Timer1.isActive()) Timer1.start();
  quelvar::StartRun(state_);
  SetParameterControlsEnabled(false);
  ShowText(ui.StaticText1, kStatusRunning);
}

void TForm1::Stop11Click() { Timer1.stop(); }

void TForm1::Wyczysc1Click() {
  SetParameterControlsEnabled(true);
  ShowText(ui.StaticText1, kStatusAfterRestart);
  // The combo box keeps its item over a restart, and so does e: the value
  // the box shows, or the last one it showed if its text names no item.
  quelvar::RestartState(state_, ui.suwakv1->value(), ui.suwakv2->value(), ui.suwakm1->value(),
                        ui.suwakm2->value());
  quelvar::SetRestitution(state_, SelectedRestitutionItem());
  rysunek();
}

void TForm1::Koniec1Click() { QCoreApplication::exit(0); }

void TForm1::Opisprogramu1Click() {
  Tform3 form3(this);
  form3.exec();
}

void TForm1::Oprogramie1Click() {
  Tform2 form2(this);
  form2.exec();
}

int TForm1::SelectedRestitutionItem() const {
  return ui.cbox1->findText(ui.cbox1->currentText());
}

void TForm1::SetParameterControlsEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(ui.suwakv1), static_cast<QWidget*>(ui.suwakv2),
                           static_cast<QWidget*>(ui.suwakm1), static_cast<QWidget*>(ui.suwakm2),
                           static_cast<QWidget*>(ui.cbox1)})
    control->setEnabled(enabled);
}

void TForm1::ShowPosition(QLabel* label, int position) {
  ShowText(label, QString::number(position));
}

void TForm1::ShowText(QLabel* label, const QString& text) {
  label->setText(text);
  if (label->property("autoSize").toBool()) label->adjustSize();
  // A label that shows a value is named after what the value is.
  const QString topic = label->property("accessibleTopic").toString();
  if (!topic.isEmpty()) label->setAccessibleName(topic + QStringLiteral(": ") + text);
}

}  // namespace quelvar
