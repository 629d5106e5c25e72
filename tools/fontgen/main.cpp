// quelvar-fontgen [output.cpp]: writes the frame font's glyph bitmaps as C++
// (by default to render/FrameFont.cpp in the source tree) after checking
// that they reproduce Qt's drawing of sample texts. Needs no display.
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/fontgen/CapturedFont.h"
#include "tools/fontgen/FontSource.h"
#include "tools/fontgen/SampleCheck.h"

using namespace quelvar::fontgen;

namespace {

// Capture and samples must use the same height, or CompareSample would compare two different
// sizes.
constexpr int kFramePixelHeight = 14;

// Collects the code points of each locale's decimal point. The map keeps them in code point order,
// so the output does not depend on the order in which Qt lists its locales.
SeparatorLocales DecimalSeparators() {
  SeparatorLocales separators;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
    for (char32_t c : locale.decimalPoint().toUcs4()) separators[c] << locale.name();
  // QLocale::name() leaves out the script, so locales that differ only in script, such as Serbian
  // in Cyrillic and in Latin, give the same name twice.
  for (auto& entry : separators) entry.second.removeDuplicates();
  return separators;
}

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen when QGuiApplication is constructed, so this must come first. A
  // value the user has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QUELVAR_FRAME_FONT_SOURCE);

  // The characters of a frame's velocity texts, " v1 = -4.00", in every locale.
  const SeparatorLocales separators = DecimalSeparators();
  std::vector<char32_t> characters;
  for (char c : std::string("0123456789 v=-")) characters.push_back(static_cast<char32_t>(c));
  std::string everySeparator;
  for (const auto& entry : separators) {
    characters.push_back(entry.first);
    everySeparator += Utf8(entry.first);
    std::printf("decimal separator U+%04X in %lld locales\n", unsigned(entry.first),
                static_cast<long long>(entry.second.size()));
  }

  CapturedFont font;
  QString error;
  if (!CaptureFont(kFramePixelHeight, characters, font, error)) {
    std::fprintf(stderr, "quelvar-fontgen: %s\n", qPrintable(error));
    return 1;
  }
  // Fallback glyphs are reported but are no error.
  for (const CapturedGlyph& g : font.glyphs)
    if (g.family != font.family)
      std::printf("U+%04X comes from the fallback font %s\n", unsigned(g.codePoint),
                  qPrintable(g.family));

  std::vector<quelvar::Glyph> glyphs;
  // The view points into `font` and `glyphs`, so neither may change until the last sample is
  // compared.
  const quelvar::BitmapFont bitmapFont = ViewOf(font, glyphs);
  // The third sample holds every captured character; the loop below adds each separator in its
  // place within a number.
  std::vector<std::string> samples = {" v1 = 4.00", " v2 = -3.00", "0123456789 v=-" + everySeparator};
  for (const auto& entry : separators) samples.push_back(" v2 = -3" + Utf8(entry.first) + "00");
  int failures = 0;
  // The loop goes on after a mismatch, so one run reports all the samples that differ.
  for (const std::string& sample : samples) {
    QString report;
    const int differences = CompareSample(bitmapFont, kFramePixelHeight, sample, report);
    std::printf("sample \"%s\": %d pixels differ from Qt's\n", sample.c_str(), differences);
    if (differences > 0) {
      std::printf("%s", qPrintable(report));
      ++failures;
    }
  }
  if (failures > 0) {
    std::fprintf(stderr, "quelvar-fontgen: %d samples differ; %s is left as it is\n", failures,
                 qPrintable(output));
    return 1;
  }

  // QSaveFile replaces the target only in commit(). When open or write fails, commit() is not
  // reached and the old file stays.
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(FrameFontSource(font, separators).toUtf8()) < 0 || !file.commit()) {
    std::fprintf(stderr, "quelvar-fontgen: cannot write %s: %s\n", qPrintable(output),
                 qPrintable(file.errorString()));
    return 1;
  }
  std::printf("wrote %s: %zu glyphs from %s\n", qPrintable(output), font.glyphs.size(),
              qPrintable(font.family));
  return 0;
}
