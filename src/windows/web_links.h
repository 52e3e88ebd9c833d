#pragma once

// The maker's home page: scheme and host with a closing "/". The feedback
// and more-software pages are built on it.
inline constexpr const char* HomePageAddress = "https://www.pellavo.example/";
