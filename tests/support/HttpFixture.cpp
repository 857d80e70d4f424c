#include "tests/support/HttpFixture.h"

namespace vintrel::test {

// Built by assignment: designated initialisers that skip the header list warn.

HttpFixture HttpFixture::Json(std::string body) {
    HttpFixture fixture;
    fixture.body = std::move(body);
    return fixture;
}

HttpFixture HttpFixture::Slow(double seconds, std::string body) {
    HttpFixture fixture = Json(std::move(body));
    fixture.delaySeconds = seconds;
    return fixture;
}

HttpFixture HttpFixture::Held(std::string body) {
    HttpFixture fixture = Json(std::move(body));
    fixture.held = true;
    return fixture;
}

HttpFixture HttpFixture::NotFound() {
    HttpFixture fixture;
    fixture.status = 404;
    fixture.reason = "Not Found";
    fixture.contentType = "text/plain";
    fixture.body = "not found";
    return fixture;
}

HttpFixture HttpFixture::ServerError(std::string body) {
    HttpFixture fixture = Json(std::move(body));
    fixture.status = 500;
    fixture.reason = "Internal Server Error";
    return fixture;
}

HttpFixture HttpFixture::Garbage() {
    using namespace std::string_literals;
    HttpFixture fixture;
    fixture.contentType = "application/octet-stream";
    fixture.body = "\x89\xff\0{\"countryCode\":\x01\xfe<html>\0\x9c\x80"s;
    return fixture;
}

HttpFixture HttpFixture::Truncated(std::string body, std::size_t announced) {
    HttpFixture fixture = Json(std::move(body));
    fixture.contentLength = announced;
    return fixture;
}

HttpFixture HttpFixture::Huge(std::size_t bytes, bool announced) {
    HttpFixture fixture;
    fixture.contentType = "text/plain";
    fixture.fillerBytes = bytes;
    if (announced) fixture.contentLength = bytes;
    else fixture.closeDelimited = true;
    return fixture;
}

HttpFixture HttpFixture::Redirect(std::string location) {
    HttpFixture fixture;
    fixture.status = 302;
    fixture.reason = "Found";
    fixture.contentType = "text/plain";
    fixture.headers = {{"Location", std::move(location)}};
    return fixture;
}

}  // namespace vintrel::test
