// The one Java VM of a JNI test binary, created by its main.
#pragma once
#include <jni.h>

namespace zr::test {

JavaVM* javaVM();
// The calling thread's environment (the main thread is attached by main).
JNIEnv* jniEnv();

}  // namespace zr::test
