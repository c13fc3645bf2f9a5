// A resolver preloaded (LD_PRELOAD) into a test's child process in place of the C
// library's getaddrinfo: every name resolves to 127.0.0.1, after the delay in
// OVIX_TEST_LOOKUP_DELAY_MS when it is set, and no name server is ever asked. It counts
// the look-ups it was asked for and those still under way, for the test to read through
// dlsym. Built without the sanitizers: the child's sanitizer runtime, preloaded before
// it, still sees its memory through malloc and free.
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::atomic<int> g_started{0};
std::atomic<int> g_running{0};

long delayMillis() {
  const char* text = std::getenv("OVIX_TEST_LOOKUP_DELAY_MS");
  return text ? std::strtol(text, nullptr, 10) : 0;
}

void sleepMillis(long millis) {
  timespec left{millis / 1000, (millis % 1000) * 1'000'000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// A numeric service is the port; anything else answers without one.
uint16_t portOf(const char* service) {
  if (!service) return 0;
  char* end = nullptr;
  const long port = std::strtol(service, &end, 10);
  return end && *end == '\0' && port >= 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int getaddrinfo(const char*, const char* service,
                                                       const addrinfo* hints, addrinfo** result) {
  ++g_started;
  ++g_running;
  sleepMillis(delayMillis());
  --g_running;
  if (hints && hints->ai_family != AF_UNSPEC && hints->ai_family != AF_INET) return EAI_FAMILY;
  // One block for the entry and its address, as the C library's freeaddrinfo expects.
  void* block = std::calloc(1, sizeof(addrinfo) + sizeof(sockaddr_in));
  if (!block) return EAI_MEMORY;
  auto* entry = static_cast<addrinfo*>(block);
  auto* address = reinterpret_cast<sockaddr_in*>(entry + 1);
  address->sin_family = AF_INET;
  address->sin_port = htons(portOf(service));
  address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  entry->ai_family = AF_INET;
  entry->ai_socktype = hints && hints->ai_socktype ? hints->ai_socktype : SOCK_STREAM;
  entry->ai_protocol = hints ? hints->ai_protocol : 0;
  entry->ai_addrlen = sizeof(sockaddr_in);
  entry->ai_addr = reinterpret_cast<sockaddr*>(address);
  *result = entry;
  return 0;
}

__attribute__((visibility("default"))) void freeaddrinfo(addrinfo* list) noexcept {
  while (list) {
    addrinfo* next = list->ai_next;
    std::free(list->ai_canonname);
    std::free(list);
    list = next;
  }
}

// Look-ups asked for so far, and those still waiting out their delay.
__attribute__((visibility("default"))) int ovix_test_lookups_started() { return g_started.load(); }
__attribute__((visibility("default"))) int ovix_test_lookups_running() { return g_running.load(); }

}  // extern "C"
