/*
 * Builds the 16 MB definition in three steps: a fixed header that holds every settings element,
 * 32766 token blocks from Token plus the optional empty comments, and a footer. The first token's
 * category name then takes up whatever bytes are left, so the total is exactly kBytes. Text has to
 * measure everything else before it can size that name, so it builds Token(1, ...) twice: once
 * with an empty name to count it, and once padded.
 */
#include "support/CostliestDefinition.h"

#include <cstddef>
#include <stdexcept>

namespace {

// Tokens 2 to kTokens come from the loop in Text. Token 1 is added on its own because it carries
// the padded name.
constexpr int kTokens = 32767;
// 16 << 20 is 16777216 bytes, the size Text must hit exactly.
constexpr std::size_t kBytes = std::size_t{16} << 20;
// The euro sign: one byte in Windows-1252, three in UTF-8; a text that holds it is never
// shared by the parser.
constexpr char kEuro = '\x80';
const std::string kLineEnd = "\r\n";
const std::string kEmptyComment = "<!---->";

std::string Element(const std::string& name, const std::string& text)
{
    // Each element is followed by the CRLF line end, so a blank run follows every closing tag.
    return "<" + name + ">" + text + "</" + name + ">" + kLineEnd;
}

std::string Token(int number, const std::string& categoryName)
{
    const std::string euro(1, kEuro);
    const std::string id = std::to_string(number);
    // Each token gets its own comment and its own processing instruction, both holding the euro
    // byte. The instruction target p<id> is different for each token number.
    std::string text = "<!--" + euro + "-->" + kLineEnd + "<?p" + id + " " + euro + "?>" + kLineEnd;
    text += "<category name=\"" + categoryName + "\">" + kLineEnd;
    text += "<token token_id=\"T" + id + "\" token_type=\"Text\">" + kLineEnd;
    // All three picture elements name the same file, so only one picture has to exist.
    for (const char* picture : {"pallet_image", "drag_image", "map_image"}) {
        text += Element(picture, "token.bmp");
    }
    for (const char* name :
         {"caption", "click_region_x", "click_region_y", "click_region_w", "click_region_h", "default_text"}) {
        text += Element(name, euro);
    }
    return text + "</token>" + kLineEnd + "</category>" + kLineEnd;
}

} // namespace

std::string CostliestDefinition::Text() const
{
    std::string header = "<module_def format_version=\"1\">" + kLineEnd;
    header += "<game_info>" + kLineEnd + Element("title", "Costliest") + Element("author", "A") + Element("url", "U") +
              Element("copyright", "C") + Element("min_qx_version", "1.4") + "</game_info>" + kLineEnd;
    header += "<game_info_ex>" + kLineEnd + Element("new_game_image", "new.bmp") + "</game_info_ex>" + kLineEnd;
    header +=
        "<game_id>" + kLineEnd + Element("unique_id", uniqueId) + Element("version", "1") + "</game_id>" + kLineEnd;
    header += "<board_settings>" + kLineEnd + Element("board_image", "board.bmp") +
              Element("label_font_name", "Arial") + Element("label_font_size", "8") +
              Element("label_is_transparent", "True") + Element("label_text_html_color", "#FFFF00") +
              Element("label_moved_html_color", "#00FF00") + Element("label_back_html_color", "#000000") +
              "</board_settings>" + kLineEnd;
    // Pictures of one pixel keep the image lists small.
    header += "<image_settings>" + kLineEnd + Element("mask_html_color", "#FF00FF") + Element("pallet_img_width", "1") +
              Element("pallet_img_height", "1") + Element("map_image_width", "1") + Element("map_image_height", "1") +
              "</image_settings>" + kLineEnd;
    header += "<tabs>" + kLineEnd;

    std::string tokens;
    // The loop starts at 2 because token 1 goes in separately, with the category name that fills
    // the definition.
    for (int t = 2; t <= kTokens; ++t) {
        tokens += Token(t, std::string(1, kEuro));
    }
    std::string comments;
    for (int c = 0; c < extraComments; ++c) {
        comments += kEmptyComment;
    }
    const std::string footer =
        "</tabs>" + kLineEnd + "<initial_setup_wbf></initial_setup_wbf>" + kLineEnd + "</module_def>";

    // rest counts token 1 with an empty name, so kBytes - rest is exactly how many euro bytes its
    // name needs. For example, if everything else comes to 16777000 bytes, the name gets 216 of
    // them.
    const std::size_t rest = header.size() + Token(1, "").size() + comments.size() + tokens.size() + footer.size();
    // Each extra comment adds 7 bytes. Once rest is past kBytes, the subtraction below would wrap,
    // so Text throws first.
    if (rest > kBytes) {
        throw std::length_error("more comments than the definition's 16 MB hold");
    }
    // The empty comments go after the padded first token and before tokens 2 onward.
    return header + Token(1, std::string(kBytes - rest, kEuro)) + comments + tokens + footer;
}
