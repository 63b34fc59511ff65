/*
 * Holds the chart's lettering as one constant table and hands it out as a read-only view. An entry
 * gives longitude before latitude in degrees, then the name five times in the fixed language
 * order, so the language number serves directly as index into the text. The sea chart's lettering
 * code walks the table from top to bottom, projects each position and centres seas and islands on
 * it, while ports stand beside a dot. The trailing side matters for ports alone and defaults to
 * the right, as for Riga.
 */
#include "content/terrain/chart_names.hpp"

namespace tf::content {
namespace {

using K = ChartName::Kind;
using S = ChartName::Side;

// Sea names sit where there is room on the chart rather than at the sea's true centre. The
// chart's western edge runs down Jutland's west coast, so the North Sea goes unnamed.
const ChartName kNames[] = {
    {K::Sea,
     17.6,
     55.75,
     {"Baltic Sea", "Балтийское море", "Mar Báltico", "Mer Baltique", "Mar Baltico"}},
    {K::Sea,
     19.55,
     61.9,
     {"Gulf of Bothnia", "Ботнический залив", "Golfo de Bótnia", "Golfe de Botnie",
      "Golfo di Botnia"}},
    {K::Sea,
     26.2,
     59.85,
     {"Gulf of Finland", "Финский залив", "Golfo da Finlândia", "Golfe de Finlande",
      "Golfo di Finlandia"}},
    {K::Sea,
     23.3,
     57.55,
     {"Gulf of Riga", "Рижский залив", "Golfo de Riga", "Golfe de Riga", "Golfo di Riga"}},
    {K::Sea, 11.55, 56.85, {"Kattegat", "Каттегат", "Kattegat", "Cattégat", "Kattegat"}},
    {K::Sea, 9.3, 57.95, {"Skagerrak", "Скагеррак", "Skagerrak", "Skagerrak", "Skagerrak"}},

    {K::Island, 18.55, 57.45, {"Gotland", "Готланд", "Gotland", "Gotland", "Gotland"}},
    {K::Island, 14.9, 55.13, {"Bornholm", "Борнхольм", "Bornholm", "Bornholm", "Bornholm"}},
    {K::Island, 22.5, 58.38, {"Ösel", "Эзель", "Ösel", "Ösel", "Ösel"}},
    {K::Island, 22.6, 58.9, {"Dagö", "Даго", "Dagö", "Dagö", "Dagö"}},
    {K::Island, 19.95, 60.22, {"Åland", "Аланд", "Åland", "Åland", "Åland"}},
    {K::Island, 16.6, 56.7, {"Öland", "Эланд", "Öland", "Öland", "Öland"}},

    {K::Port, 18.07, 59.33, {"Stockholm", "Стокгольм", "Estocolmo", "Stockholm", "Stoccolma"}},
    {K::Port,
     24.94,
     60.17,
     {"Helsingfors", "Гельсингфорс", "Helsingfors", "Helsingfors", "Helsingfors"}},
    {K::Port, 24.75, 59.44, {"Reval", "Ревель", "Reval", "Reval", "Reval"}, S::Left},
    {K::Port,
     29.77,
     59.99,
     {"Kronstadt", "Кронштадт", "Kronstadt", "Kronstadt", "Kronstadt"},
     S::Left},
    {K::Port, 28.75, 60.71, {"Viborg", "Выборг", "Viborg", "Vyborg", "Vyborg"}, S::Left},
    {K::Port, 22.27, 60.45, {"Åbo", "Або", "Åbo", "Åbo", "Åbo"}},
    {K::Port, 24.1, 56.95, {"Riga", "Рига", "Riga", "Riga", "Riga"}},
    {K::Port, 21.01, 56.51, {"Libau", "Либава", "Libau", "Libau", "Libau"}},
    {K::Port, 21.13, 55.71, {"Memel", "Мемель", "Memel", "Memel", "Memel"}},
    {K::Port, 20.51, 54.71, {"Königsberg", "Кёнигсберг", "Königsberg", "Königsberg", "Königsberg"}},
    {K::Port, 18.65, 54.35, {"Danzig", "Данциг", "Danzig", "Dantzig", "Danzica"}},
    {K::Port, 14.55, 53.43, {"Stettin", "Штеттин", "Stettin", "Stettin", "Stettino"}},
    {K::Port, 10.14, 54.32, {"Kiel", "Киль", "Kiel", "Kiel", "Kiel"}, S::Left},
    {K::Port,
     12.57,
     55.68,
     {"Copenhagen", "Копенгаген", "Copenhaga", "Copenhague", "Copenaghen"},
     S::Left},
    {K::Port, 15.59, 56.16, {"Karlskrona", "Карлскруна", "Karlskrona", "Karlskrona", "Karlskrona"}},
    {K::Port, 11.97, 57.71, {"Gothenburg", "Гётеборг", "Gotemburgo", "Göteborg", "Göteborg"}},
    {K::Port,
     10.75,
     59.91,
     {"Christiania", "Христиания", "Cristiânia", "Christiania", "Cristiania"}},
};

}  // namespace

// The view points into an array with static storage, so it stays valid for the whole run and
// callers may keep it. A new entry needs all five strings: a shorter list would leave null
// pointers at its end, and drawLettering builds a std::string from whichever one the language
// picks.
std::span<const ChartName> chartNames() {
    // The span takes its length from the array's type, so an added name reaches callers without a
    // count to update.
    return kNames;
}

}  // namespace tf::content
