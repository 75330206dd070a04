import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/tabs";
import { OverallAnalyticsSection } from "./OverallAnalyticsSection";
import { TodaySummarySection } from "./TodaySummarySection";

/** The Analytics tab: today's summary, or totals and charts over a window of days. */
export function AnalyticsView() {
  return (
    <Tabs defaultValue="today" data-slot="analytics-view" className="flex-1 gap-5">
      <TabsList aria-label="Analytics sections">
        <TabsTrigger value="today">Today's Summary</TabsTrigger>
        <TabsTrigger value="overall">Overall Analytics</TabsTrigger>
      </TabsList>
      <TabsContent value="today">
        <TodaySummarySection />
      </TabsContent>
      <TabsContent value="overall">
        <OverallAnalyticsSection />
      </TabsContent>
    </Tabs>
  );
}
