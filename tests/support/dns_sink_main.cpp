// A name server on 127.0.0.1:53 that answers every query with "refused" and
// writes the name asked for, one a line, to FILE. tools/loopback_only.sh runs
// it in a network namespace whose resolv.conf points here, so every lookup a
// test makes of a name beyond this machine is caught and told.
//   runway_dns_sink FILE
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The first question's name, dotted; empty when the packet holds none.
std::string questionName(const unsigned char* p, std::size_t n) {
  std::string name;
  std::size_t at = 12;
  while (at < n && p[at] != 0) {
    const std::size_t len = p[at];
    if (len > 63 || at + 1 + len > n) return {};
    if (!name.empty()) name += '.';
    for (std::size_t i = 0; i < len; ++i) {
      const unsigned char c = p[at + 1 + i];
      name += (c > 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    at += 1 + len;
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0 || argv[1][0] == '-') {
    (argc == 2 && std::strcmp(argv[1], "--help") == 0 ? std::cout : std::cerr)
        << "usage: runway_dns_sink FILE\n"
           "Answers DNS queries on 127.0.0.1:53 with 'refused' and writes each name asked for to "
           "FILE.\n";
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(53);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    std::perror("runway_dns_sink: cannot listen on 127.0.0.1:53");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::app);
  if (!out) {
    std::cerr << "runway_dns_sink: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << "ready" << std::endl;  // the caller waits for this before it runs anything
  unsigned char buf[1500];
  for (;;) {
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    const ssize_t n =
        recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 12) continue;
    out << questionName(buf, static_cast<std::size_t>(n)) << std::endl;
    buf[2] = static_cast<unsigned char>(buf[2] | 0x80);           // a response
    buf[3] = static_cast<unsigned char>((buf[3] & 0xf0) | 0x05);  // refused
    sendto(fd, buf, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
  }
}
