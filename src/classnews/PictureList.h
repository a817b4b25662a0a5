#pragma once
// A post's pictures as the server and the composers pass them: the stored paths,
// relative to the main base URL, joined by "," (no leading comma, no spaces).

#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "model/FieldList.h"

// The pieces of `list` split at every ","; an empty piece stays (a trailing comma gives
// an empty last entry). None for an absent or empty list: the post has no pictures.
std::optional<std::vector<std::string>> splitPictureList(const model::Text& list);

// `list` with `path` joined on: `path` alone while `list` is empty, else list + "," + path.
std::string joinPicturePath(const std::string& list, const std::string& path);

// The height of a post's feed row, in points, on the main screen: the content's height
// in the 15-point system font within the screen's width less 80 (0 for no or empty
// content), plus a line of pictures a quarter of the screen wide (and 10 of gap) for
// every three pictures begun, plus 50 for the time line; never below 120.
double postRowHeight(const model::Text& content, std::size_t pictureCount);

// The picture list of an upload's reply rows: each row's "uri" joined on in row order.
// A row that is not an object or names no stored picture ("uri" missing, empty or not
// text) adds nothing, so the list never holds an empty or made-up entry. No rows: "".
std::string pictureListOfUpload(const platform::Json& rows);
