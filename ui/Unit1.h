#pragma once

#include <QMainWindow>
#include <QTimer>
#include <string>

#include "sim/SimState.h"
#include "ui_Unit1.h"

namespace quelvar {

// The main window: the parameter controls, the menu commands, the
// animation timer (kTimerPeriodMs) and the frame view. It owns the one
// simulation state.
//
// States, as the commands move between them:
//   Set-up   timer off, dt 0      controls enabled
//   Running  timer on,  dt > 0    controls disabled
//   Paused   timer off, dt > 0    controls disabled
//   Frozen   timer on,  dt 0      controls enabled
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Creates the frame of the current state: one step of the model, drawn
  // and copied into the view.
  void rysunek();

  const quelvar::SimState& simulation() const { return state_; }
  const QTimer& timer() const { return Timer1; }

 private:
  void FormCreate();

  void suwakv1Change();
  void suwakv2Change();
  void suwakm1Change();
  void suwakm2Change();
  void cbox1Change();
  void Timer1Timer();
  void Start1Click();
  void Stop11Click();
  void Wyczysc1Click();
  void Koniec1Click();
  void Opisprogramu1Click();
  void Oprogramie1Click();

  // The combo box item that its edit text names, or -1 when it names none.
  int SelectedRestitutionItem() const;
  void SetParameterControlsEnabled(bool enabled);
  static void ShowPosition(QLabel* label, int position);
  static void ShowText(QLabel* label, const QString& text);
  // Tells assistive technology the velocities the frame shows.
  void DescribeFrame();

  Ui::TForm1 ui;
  QTimer Timer1{this};  // a child, so that it can be found by its name
  quelvar::SimState state_;
  std::string decimalSeparator_;  // the user's locale's, for the frame texts
};

}  // namespace quelvar
