// The two-decimal velocity format of the frame texts.
#include <QtTest>
#include <cmath>
#include <limits>

#include "sim/FixedFormat.h"
#include "sim/Frame.h"

using quelvar::Extended;
using quelvar::fixed;
using quelvar::VelocityText;

// Lets QTest keep the type in a data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Extended)

class FixedTest : public QObject {
  Q_OBJECT

 private slots:
  void format_data();
  void format();
  void velocityQuotientIsExtended();
};

void FixedTest::format_data() {
  QTest::addColumn<Extended>("value");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* name, Extended value, const char* expected,
                      const char* separator = ".") {
    QTest::newRow(name) << value << QString(separator) << QString(expected);
  };
  row("whole number", 4, "4.00");
  row("negative whole number", -3, "-3.00");
  row("two digits", -14, "-14.00");
  row("zero", 0, "0.00");
  row("negative zero has no sign", -0.0L, "0.00");
  row("tiny negative rounds to unsigned zero", -0.004L, "0.00");
  row("-0.005 rounds away from zero", -0.005L, "-0.01");
  row("exact half rounds away from zero", 0.125L, "0.13");
  row("exact negative half", -0.125L, "-0.13");
  row("1.125", 1.125L, "1.13");
  // The cast keeps the error of the double: the one nearest to 2.675 is about 2.67499999999999982,
  // so it rounds down, whereas 0.035 is stored slightly too large and rounds up.
  row("2.675 stored as double is below the half", static_cast<Extended>(2.675), "2.67");
  row("1.005 stored as double is below the half", static_cast<Extended>(1.005), "1.00");
  row("0.035 stored as double is above the half", static_cast<Extended>(0.035), "0.04");
  // A long double just below 0.125 reads 0.125000000000000000 at 18 digits.
  row("below a half by less than 18 digits show", 0.125L - 1e-20L, "0.13");
  // Rounding goes through 18 significant digits first. This value still reads 0.124999999999999990
  // there and gives 0.12, while the row above has already become 0.125 and goes up.
  row("below a half by more than 18 digits show", 0.125L - 1e-17L, "0.12");
  row("carry into a new digit", 9.995L, "10.00");
  row("negative carry", -99.999L, "-100.00");
  row("one third", 1.0L / 3, "0.33");
  row("two thirds, negative", -2.0L / 3, "-0.67");
  row("large", 123456789.125L, "123456789.13");
  row("comma separator", -3.5L, "-3,50", ",");
  // The separator takes two bytes in UTF-8, so it has to be handled as a string, not as a single
  // char.
  row("multi-byte separator", 4.25L, "4\u066B25", "\u066B");
  // Values that are not finite come out as words, without decimals or separator.
  row("not a number", std::numeric_limits<Extended>::quiet_NaN(), "NAN");
  row("infinity", std::numeric_limits<Extended>::infinity(), "INF");
  row("negative infinity", -std::numeric_limits<Extended>::infinity(), "-INF");
}

void FixedTest::format() {
  QFETCH(Extended, value);
  QFETCH(QString, separator);
  QFETCH(QString, expected);
  QCOMPARE(QString::fromStdString(fixed(value, separator.toStdString())), expected);
}

void FixedTest::velocityQuotientIsExtended() {
  // 3 px/s is 0.075 units: the long double quotient reads 0.0750000000000000000
  // at 18 digits and rounds up, while the double quotient lies below 0.075.
  QCOMPARE(QString::fromStdString(VelocityText(1, 3.0, 40, ".")), QString(" v1 = 0.08"));
  // -7 / 40 is -0.175, and the half goes away from zero to -0.18. The nearest double has a
  // magnitude just below 0.175 and would give -0.17.
  QCOMPARE(QString::fromStdString(VelocityText(2, -7.0, 40, ",")), QString(" v2 = -0,18"));
}

QTEST_APPLESS_MAIN(FixedTest)
#include "test_fixed.moc"
