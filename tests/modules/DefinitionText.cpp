/*
 * Builds the XML text of a test module definition by plain string concatenation: Token and
 * Category make the pieces a test puts into Tabs, and Text joins every field into one module_def
 * document. Values go in exactly as given, with no escaping, so a test can write markup or odd
 * text straight into any element.
 */
#include "DefinitionText.h"

// The one picture name fills the pallet, drag and map images alike, and click_region_y, w and h
// are fixed at 2, 30 and 20; an empty caption becomes "Caption " plus the id, so Token("T1",
// "Image") has the caption "Caption T1".
std::string DefinitionText::Token(const std::string& id, const std::string& type, const std::string& extra,
                                  const std::string& regionX, const std::string& picture, const std::string& caption)
{
    // clang-format off
    return "<token token_id=\"" + id + "\" token_type=\"" + type + "\">"
           "<pallet_image>" + picture + "</pallet_image><drag_image>" + picture + "</drag_image>"
           "<map_image>" + picture + "</map_image><caption>" + (caption.empty() ? "Caption " + id : caption) + "</caption>"
           "<click_region_x>" + regionX + "</click_region_x><click_region_y>2</click_region_y>"
           "<click_region_w>30</click_region_w><click_region_h>20</click_region_h>" + extra + "</token>\n";
    // clang-format on
}

std::string DefinitionText::Category(const std::string& name, const std::string& tokens)
{
    // The trailing newline keeps categories appended one after another on lines of their own.
    return "<category name=\"" + name + "\">\n" + tokens + "</category>\n";
}

// The game_info_ex element with the new-game image is written only when Installed is set; every
// other element is always written, so an empty InitialSetup still gives an empty
// initial_setup_wbf.
std::string DefinitionText::Text() const
{
    // With no Tabs set, the definition still holds one category "Units" with the image token T1,
    // so a default module is never without a token.
    const std::string tabs = Tabs.empty() ? Category("Units", Token("T1", "Image")) : Tabs;
    // clang-format off
    return "<module_def format_version=\"" + FormatVersion + "\">\n"
           "<game_info><title>" + Title + "</title><author>A</author><url>U</url><copyright>C</copyright>"
           "<min_qx_version>" + MinVersion + "</min_qx_version></game_info>\n" +
           (Installed ? "<game_info_ex><new_game_image>" + NewGameImage + "</new_game_image></game_info_ex>\n" : "") +
           "<game_id><unique_id>" + UniqueId + "</unique_id><version>" + Version + "</version></game_id>\n"
           "<board_settings><board_image>" + BoardImage + "</board_image><label_font_name>Arial</label_font_name>"
           "<label_font_size>" + FontSize + "</label_font_size><label_is_transparent>" + Transparent +
           "</label_is_transparent>" + LabelColors + "</board_settings>\n"
           "<image_settings><mask_html_color>" + Mask + "</mask_html_color><pallet_img_width>" + PalletWidth +
           "</pallet_img_width><pallet_img_height>" + PalletHeight + "</pallet_img_height><map_image_width>" +
           UnitWidth + "</map_image_width><map_image_height>" + UnitHeight + "</map_image_height></image_settings>\n"
           "<tabs>\n" + tabs + "</tabs>\n"
           "<initial_setup_wbf>" + InitialSetup + "</initial_setup_wbf>\n"
           "</module_def>\n";
    // clang-format on
}
