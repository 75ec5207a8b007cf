#pragma once
// A compiled program's controls by their labels, so a caller sets "freq" or presses "gate"
// without knowing the generated class's fields. Collect once per processor instance; the zones
// live as long as the processor does.
#include <map>
#include <string>
#include <string_view>

#include "audio/FaustDsp.h"

namespace fh {

class FaustControls : public dsp::UI {
 public:
  explicit FaustControls(dsp::Processor& processor) { processor.buildUserInterface(this); }

  // False (and nothing set) when the program has no control of that label.
  bool Set(std::string_view label, float value);
  bool Has(std::string_view label) const { return zones_.find(label) != zones_.end(); }

  void addButton(const char* label, FAUSTFLOAT* zone) override { zones_[label] = zone; }
  void addCheckButton(const char* label, FAUSTFLOAT* zone) override { zones_[label] = zone; }
  void addVerticalSlider(const char* label, FAUSTFLOAT* zone, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT) override {
    zones_[label] = zone;
  }
  void addHorizontalSlider(const char* label, FAUSTFLOAT* zone, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT,
                           FAUSTFLOAT) override {
    zones_[label] = zone;
  }
  void addNumEntry(const char* label, FAUSTFLOAT* zone, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT) override {
    zones_[label] = zone;
  }

 private:
  std::map<std::string, FAUSTFLOAT*, std::less<>> zones_;
};

}  // namespace fh
