/*
 * Checks that every part is a picture before storing any, then stores the parts in order and
 * answers with each part's uri.
 */
#include "FileEndpoints.h"

#include <optional>

namespace sampleserver {

Reply fileUpload(UploadFolder& folder, const std::vector<std::string>& parts) {
  if (parts.empty()) return refusal("请选择要上传的图片");
  // The first loop sees all parts, so a non-picture part is refused before anything is written.
  for (const std::string& bytes : parts) {
    if (!UploadFolder::isPicture(bytes)) return refusal("只能上传图片");
  }
  Json rows = Json::array();
  for (const std::string& bytes : parts) {
    const std::optional<std::string> uri = folder.store(bytes);
    if (!uri) return refusal("图片保存失败");
    rows.push_back(Json{{"uri", *uri}});
  }
  return success(std::move(rows), "上传成功");
}

}  // namespace sampleserver
