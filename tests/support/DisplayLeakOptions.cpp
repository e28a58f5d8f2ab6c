// Linked into every test that opens a window (vr_test ... XVFB): Mesa's software driver and D-Bus
// keep allocations until exit, and the driver is unloaded before LeakSanitizer can name it, so a
// leak report there would be theirs. Memory errors are still caught; our code's leaks are checked
// by the headless tests.
extern "C" const char* __asan_default_options() { return "leak_check_at_exit=0"; }
