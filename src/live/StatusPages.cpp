/*
 * Gives the reason phrase and a short German HTML page for each status the server answers with.
 * Any status without its own entry gets "Internal Server Error" and the general text saying that
 * the page cannot be made right now.
 */
#include "live/StatusPages.h"

namespace kw::live {

const char* statusReason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Internal Server Error";
    }
}

std::string errorPage(int status) {
    // The default text, used for 500 and for every status not listed below.
    const char* text = "Die Seite kann gerade nicht erstellt werden.";
    switch (status) {
    case 400:
        // 400 returns a page of its own, without the viewport meta tag and with a heading in words
        // instead of the number.
        return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>400</title></head>"
               "<body><h1>Ungültige Anfrage</h1><p>Die Anfrage ist nicht lesbar.</p></body></html>\n";
    case 404:
        text = "Diese Seite gibt es nicht. <a href=\"/\">Zur Übersicht</a>";
        break;
    case 405:
        text = "Hier werden Seiten nur gelesen (GET, HEAD).";
        break;
    case 408:
        text = "Die Anfrage kam nicht rechtzeitig.";
        break;
    case 414:
        text = "Die Adresse ist zu lang.";
        break;
    case 431:
        text = "Die Kopfzeilen der Anfrage sind zu lang.";
        break;
    case 503:
        text = "Zu viele Verbindungen. Bitte gleich noch einmal versuchen.";
        break;
    default:
        break;
    }
    // The status number serves as both the page title and the heading, e.g. "404" for a missing
    // page.
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           std::to_string(status) + "</title></head><body style=\"font-family:Arial,sans-serif\"><h1>" +
           std::to_string(status) + "</h1><p>" + text + "</p></body></html>\n";
}

} // namespace kw::live
