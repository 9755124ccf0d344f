#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One HTTP request: a definition struct whose defaults suit a small GET.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    /// Only http:// and https:// addresses are sent; anything else fails without a transfer.
    std::string url;
    /// Extra header lines as name and value ("Content-Type", "application/json").
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with Post
    /// The whole transfer, connection included; past it the request fails.
    std::chrono::milliseconds timeout{10000};
    /// Larger answers fail as soon as they pass the cap; the rest is never read.
    std::size_t maxBodyBytes = 1u << 20;
    int maxRedirects = 3;

    static HttpRequest Get(std::string address) {
        HttpRequest r;
        r.url = std::move(address);
        return r;
    }
    static HttpRequest Post(std::string address, std::string content, std::string contentType) {
        HttpRequest r;
        r.method = Method::Post;
        r.url = std::move(address);
        r.body = std::move(content);
        r.headers.emplace_back("Content-Type", std::move(contentType));
        return r;
    }
};

/// Does the address start with http:// or https:// (in any case)? The game sends nothing else,
/// whatever a settings file or the command line says.
bool IsHttpAddress(std::string_view url);

}  // namespace engine
