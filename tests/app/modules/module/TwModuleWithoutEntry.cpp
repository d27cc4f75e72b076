// Test module that exports no GetInstance.
extern "C" __attribute__((visibility("default"))) int TwModuleWithoutEntryAnswer() { return 1; }
