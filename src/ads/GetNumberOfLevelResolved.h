#pragma once

/// Kept for the project's structure; has no behaviour.
class GetNumberOfLevelResolved {};
