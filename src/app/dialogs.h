#pragma once

#include <string>
#include <vector>

// The two kinds of box the program shows: the error box that ends a failed
// handler, and the plain message dialog of its own notices. Both carry the
// application title as caption. Tests install a sink that records them.
struct ShownDialog {
  enum class Kind { Error, Message };
  Kind kind;
  std::string caption;
  std::string text;
  bool operator==(const ShownDialog&) const = default;
};

class DialogSink {
 public:
  DialogSink() = default;
  DialogSink(const DialogSink&) = delete;
  DialogSink& operator=(const DialogSink&) = delete;
  virtual ~DialogSink() = default;
  virtual void show(const ShownDialog& dialog) = 0;
};

// Records instead of opening modal boxes; installs itself for its lifetime.
class RecordingDialogSink final : public DialogSink {
 public:
  RecordingDialogSink();
  ~RecordingDialogSink() override;
  void show(const ShownDialog& dialog) override { shown.push_back(dialog); }
  std::vector<std::string> errors() const;
  std::vector<std::string> messages() const;

  std::vector<ShownDialog> shown;

 private:
  DialogSink* previous_;
};

// Installs sink (nullptr: the real boxes again); returns the previous one.
DialogSink* setDialogSink(DialogSink* sink);

// Stop icon, OK, the message with errorBoxText's "." rule.
void showErrorBox(const std::string& message);
// No icon, OK.
void showMessageDialog(const std::string& text);
