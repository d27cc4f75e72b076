// Settings jemalloc reads at start-up from the program itself, so that they do
// not pass to programs started from ours as an environment variable would.
// Huge pages for the heap: an analysis touches hundreds of megabytes of fresh
// parse nodes and XML, and with 4 KB pages half of its CPU time went to TLB
// misses and page faults on that first touch.
extern "C" {
const char* malloc_conf = "thp:always,metadata_thp:always";
}
