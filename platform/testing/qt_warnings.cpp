/*
 * Collects Qt's warning, critical and fatal messages through a message handler installed for the
 * whole process. Such a handler is a plain function with no argument for an object, so the list
 * and the earlier handler sit in one static Recording shared by all recorders. Construction clears
 * that list, so one recorder should live at a time.
 */
#include "platform/testing/qt_warnings.h"

#include <cstdio>

#include <QtGlobal>
#include <QString>

namespace platform::driver {
namespace {

struct Recording {
  QtMessageHandler earlier = nullptr;
  std::vector<std::string> warnings;
};

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

bool MissingFeatureOfOffscreen(const QString& text) { return text.startsWith("This plugin does not support"); }

void RecordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Recording& r = TheRecording();
  if (type != QtDebugMsg && type != QtInfoMsg && !MissingFeatureOfOffscreen(text)) {
    r.warnings.push_back(text.toStdString());
  }
  // Debug, info and left-out messages are passed on too; they are merely not recorded.
  if (r.earlier != nullptr) {
    r.earlier(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
}

}  // namespace

QtWarningRecorder::QtWarningRecorder() {
  Recording& r = TheRecording();
  r.warnings.clear();
  r.earlier = qInstallMessageHandler(RecordWarning);
}

QtWarningRecorder::~QtWarningRecorder() {
  Recording& r = TheRecording();
  qInstallMessageHandler(r.earlier);
  r.earlier = nullptr;
}

const std::vector<std::string>& QtWarningRecorder::Warnings() const { return TheRecording().warnings; }

}  // namespace platform::driver
