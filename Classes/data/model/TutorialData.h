// TutorialData: the main tutorial's progress as the server keeps it: the main
// step (9 once done) and the bit mask of finished branch tutorials.
#pragma once

namespace engine {
class Dictionary;
}

class TutorialData {
 public:
  TutorialData() { reset(); }
  virtual ~TutorialData() = default;

  virtual int getStep() const { return m_step; }
  virtual void setStep(int v) { m_step = v; }
  virtual int getBranchs() const { return m_branchs; }
  virtual void setBranchs(int v) { m_branchs = v; }

  virtual void reset();
  void parse(const engine::Dictionary* data);
  bool isInTutorial() const { return m_step < kStepDone; }
  void completeBranch(int n);
  bool isBranchComplete(int n) const;

  static constexpr int kStepDone = 9;

 private:
  int m_step = 0;
  int m_branchs = 0;
};
