#pragma once
// What a Faust program compiled to C++ expects around it: the processor's base class, the
// interface its controls are announced to, and the one its metadata is announced to. The build
// turns each audio/dsp/NAME.dsp into a class fh::dsp::NAME deriving from fh::dsp::Processor
// (cmake/Faust.cmake, audio/dsp/Architecture.cpp.in); only this folder's sources include those
// generated headers ("faust/NAME.h").
//
// The standard headers the generated code names come first here, so its own includes, which it
// writes inside our namespace, find them already included.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <math.h>

#ifndef FAUSTFLOAT
#define FAUSTFLOAT float
#endif

namespace fh::dsp {

// Receives "key: value" metadata the program declares (names, licences of its libraries).
class Meta {
 public:
  virtual ~Meta() = default;
  virtual void declare(const char* key, const char* value) = 0;
};

struct Soundfile;

// Receives the program's controls: each is a float the processor reads at every compute().
// Layout calls (boxes) and widgets a caller does not care for default to nothing.
class UI {
 public:
  virtual ~UI() = default;
  virtual void openTabBox(const char*) {}
  virtual void openHorizontalBox(const char*) {}
  virtual void openVerticalBox(const char*) {}
  virtual void closeBox() {}
  virtual void addButton(const char*, FAUSTFLOAT*) {}
  virtual void addCheckButton(const char*, FAUSTFLOAT*) {}
  virtual void addVerticalSlider(const char*, FAUSTFLOAT*, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT) {}
  virtual void addHorizontalSlider(const char*, FAUSTFLOAT*, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT) {}
  virtual void addNumEntry(const char*, FAUSTFLOAT*, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT, FAUSTFLOAT) {}
  virtual void addHorizontalBargraph(const char*, FAUSTFLOAT*, FAUSTFLOAT, FAUSTFLOAT) {}
  virtual void addVerticalBargraph(const char*, FAUSTFLOAT*, FAUSTFLOAT, FAUSTFLOAT) {}
  virtual void addSoundfile(const char*, const char*, Soundfile**) {}
  virtual void declare(FAUSTFLOAT*, const char*, const char*) {}
};

// A compiled program: init() once at a sample rate, then compute() blocks of frames from its
// inputs into its outputs (one buffer per channel).
class Processor {
 public:
  virtual ~Processor() = default;
  virtual int getNumInputs() = 0;
  virtual int getNumOutputs() = 0;
  virtual void buildUserInterface(UI* ui) = 0;
  virtual int getSampleRate() = 0;
  virtual void init(int sampleRate) = 0;
  virtual void instanceInit(int sampleRate) = 0;
  virtual void instanceConstants(int sampleRate) = 0;
  virtual void instanceResetUserInterface() = 0;
  virtual void instanceClear() = 0;
  virtual Processor* clone() = 0;
  virtual void compute(int count, FAUSTFLOAT** inputs, FAUSTFLOAT** outputs) = 0;
};

// The name the generated classes derive from.
using dsp = Processor;

}  // namespace fh::dsp
