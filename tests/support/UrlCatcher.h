#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the program asks the desktop to open, in place of
// a browser: QDesktopServices::setUrlHandler("https", &catcher, "open").
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};
