#pragma once

#include <string>
#include <utility>
#include <vector>

// Environment variables the program sets for itself (how Qt and the web
// engine draw) and that programs it starts, such as the desktop's web
// browser, must not inherit.

// Sets name to value unless the user has set it already.
void setOwnEnvironment(const char* name, const char* value);

// While alive, the variables setOwnEnvironment set are gone from the
// environment; they come back when it ends.
class WithoutOwnEnvironment {
 public:
  WithoutOwnEnvironment();
  WithoutOwnEnvironment(const WithoutOwnEnvironment&) = delete;
  WithoutOwnEnvironment& operator=(const WithoutOwnEnvironment&) = delete;
  ~WithoutOwnEnvironment();

 private:
  std::vector<std::pair<std::string, std::string>> removed_;
};
