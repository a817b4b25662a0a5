#pragma once
// "File_upload.do", the API's one multipart endpoint: every part is a picture (the app
// names each part "1" and "1.png", whatever the bytes are), stored in the upload
// folder; the reply's rows give each stored picture's "uri", in part order.

#include <string>
#include <vector>

#include "Reply.h"
#include "UploadFolder.h"

namespace sampleserver {

// `parts` are the parts' bytes. All or nothing: a request without parts, or with a
// part that is not a JPEG or PNG picture, is refused and stores nothing.
Reply fileUpload(UploadFolder& folder, const std::vector<std::string>& parts);

}  // namespace sampleserver
