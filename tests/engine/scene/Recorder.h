#pragma once
// A component that writes each lifecycle call it gets into a shared journal,
// so tests compare whole call sequences.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zk::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }
  bool recordTicks = true;

 private:
  Journal& journal_;
  std::string label_;
};

// Records only activation hooks, so tick noise stays out of the journal.
class ActivationRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};

}  // namespace zk::test
