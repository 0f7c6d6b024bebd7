/*
 * Keeps the most recently constructed Application as the global instance until that object is
 * destroyed.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

Application::Application() { s_application = this; }

Application::~Application() {
  if (s_application == this) s_application = nullptr;
}

}  // namespace engine
