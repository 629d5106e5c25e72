// quelvar-trace: the Quelvar collision as numbers and pictures, no window.
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/trace/Trace.h"
#include "tools/trace/TraceOptions.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

int Fail(int status, const std::string& message) {
  std::cerr << "quelvar-trace: " << message << '\n';
  return status;
}

QString FramePath(const QString& dir, std::int32_t step) {
  return QDir(dir).filePath(QStringLiteral("frame-%1.png").arg(step, 5, 10, QLatin1Char('0')));
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseTraceOptions(args);
  if (!parsed.options) return Fail(kBadInput, parsed.error);
  const TraceOptions& options = *parsed.options;
  if (options.help) {
    std::cout << TraceUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "quelvar-trace " QUELVAR_VERSION "\n";
    return 0;
  }

  // Pictures need fonts, which need a GUI application object; the offscreen
  // platform gives one without any display.
  std::unique_ptr<QGuiApplication> app;
  std::string separator = ".";
  if (!options.pngDir.empty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
    separator = QLocale::system().decimalPoint().toStdString();
  }

  const QString dir = QString::fromStdString(options.pngDir);
  std::string failedPath;
  const FrameSink writeFrame = [&](std::int32_t step, const QImage& frame) {
    const QString path = FramePath(dir, step);
    if (frame.save(path, "PNG")) return true;
    failedPath = path.toStdString();
    return false;
  };

  std::ios::sync_with_stdio(false);
  if (!RunTrace(options, std::cout, writeFrame, separator))
    return Fail(kFailed, "cannot write '" + failedPath + "'");
  std::cout.flush();
  if (!std::cout) return Fail(kFailed, "cannot write to standard output");
  return 0;
}
