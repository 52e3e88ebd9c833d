/*
 * Sends error and message dialogs to the installed DialogSink, or to a message-box sink when none
 * is installed. RecordingDialogSink installs itself on construction and restores the previous sink
 * on destruction, so nested recorders unwind in order. Both dialogs use ApplicationTitle as their
 * caption. Error text passes through errorBoxText first.
 */
#include "app/dialogs.h"

#include <QMessageBox>

#include <utility>

#include "app/app_state.h"
#include "app/error_text.h"

namespace {

class MessageBoxSink final : public DialogSink {
 public:
  void show(const ShownDialog& dialog) override {
    // Errors get the critical icon and messages none. exec() blocks until the box is closed.
    QMessageBox box(dialog.kind == ShownDialog::Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(dialog.caption), QString::fromStdString(dialog.text),
                    QMessageBox::Ok);
    box.exec();
  }
};

DialogSink* installedSink = nullptr;

DialogSink& activeSink() {
  static MessageBoxSink messageBoxes;
  return installedSink ? *installedSink : messageBoxes;
}

std::vector<std::string> textsOf(const std::vector<ShownDialog>& shown, ShownDialog::Kind kind) {
  std::vector<std::string> texts;
  for (const auto& dialog : shown) {
    if (dialog.kind == kind) {
      texts.push_back(dialog.text);
    }
  }
  return texts;
}

}  // namespace

// Returns the previous sink so that the caller can restore it.
DialogSink* setDialogSink(DialogSink* sink) { return std::exchange(installedSink, sink); }

RecordingDialogSink::RecordingDialogSink() : previous_(setDialogSink(this)) {}

RecordingDialogSink::~RecordingDialogSink() { setDialogSink(previous_); }

std::vector<std::string> RecordingDialogSink::errors() const {
  return textsOf(shown, ShownDialog::Kind::Error);
}

std::vector<std::string> RecordingDialogSink::messages() const {
  return textsOf(shown, ShownDialog::Kind::Message);
}

void showErrorBox(const std::string& message) {
  activeSink().show({ShownDialog::Kind::Error, ApplicationTitle, errorBoxText(message)});
}

void showMessageDialog(const std::string& text) {
  activeSink().show({ShownDialog::Kind::Message, ApplicationTitle, text});
}
