#pragma once

/// The platform's in-app review is not used.
class NativeReviewRequest {
public:
    /// Asks for nothing; always false.
    static bool RequestReview();
};
