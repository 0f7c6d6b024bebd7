// FreewillTutorialData: the optional guide that, after the main tutorial,
// points at the button leading to the current main quest.
#pragma once

class FreewillFingerPainter;
namespace engine {
class Node;
}

class FreewillTutorialData {
 public:
  FreewillTutorialData() = default;
  virtual ~FreewillTutorialData() = default;

  virtual bool getFirstTutorialToHelper() const { return m_firstTutorialToHelper; }
  virtual void setFirstTutorialToHelper(bool v) { m_firstTutorialToHelper = v; }
  virtual bool getbInTutorial() const { return m_bInTutorial; }
  virtual void setbInTutorial(bool v) { m_bInTutorial = v; }
  virtual int getStep() const { return m_step; }
  virtual void setStep(int v) { m_step = v; }
  virtual int getSubStep() const { return m_subStep; }
  virtual void setSubStep(int v) { m_subStep = v; }

  bool isInTutorial() const { return m_step != 0; }
  void startTutorial(int step) { m_step = step; }
  void starSubTutorial(int sub) { m_subStep = sub; }
  int getNextSubTutorial() const { return m_subStep + 1; }
  virtual void reset() { m_step = m_subStep = 0; }
  void setSubStepComplete() { m_step = m_subStep = 0; }

  // Moves the hint onto the widget (z 100), centred on it, playing the
  // style looped; hidden while the tutorial overlay is up. Null hint or
  // widget: nothing.
  void setFinger(engine::Node* hint, engine::Node* widget, int style);
  // The painter the screens install (not owned; null: the hint is placed
  // but nothing plays).
  static void setFingerPainter(FreewillFingerPainter* painter) { s_painter = painter; }
  static FreewillFingerPainter* getFingerPainter() { return s_painter; }

 private:
  bool m_firstTutorialToHelper = true;
  bool m_bInTutorial = false;
  int m_step = 0;
  int m_subStep = 0;
  static FreewillFingerPainter* s_painter;
};
