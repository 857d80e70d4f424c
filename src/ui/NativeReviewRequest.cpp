#include "src/ui/NativeReviewRequest.h"

bool NativeReviewRequest::RequestReview() { return false; }
